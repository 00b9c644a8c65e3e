#pragma once
// Owner of a saved record: loads it from its file on first use (a fresh record when there is
// no readable file, written at once), and writes it whole at every SaveData. A save that fails
// is logged and play goes on with the record in memory, which the next save writes again.
//
//     class SavedDataController : public toolkit::SavedDataController<game::SavedData> {
//     protected:
//         void FillInitialData(game::SavedData&) override {}
//     };
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "toolkit/core/persitant_data_utils.h"

namespace toolkit {

namespace detail {
void reportSaveListenerError(const std::exception& error, const engine::Component& controller);
void reportSaveFailure(const std::string& error, const engine::Component& controller);
}  // namespace detail

template <class DataType>
class SavedDataController : public engine::Component {
public:
    // Raised at the start of every save.
    engine::Event<> onStoredPlayerDataUpdated;
    // The save file, relative to the app's persistent data folder.
    std::string dataPath;

    // The record, loaded on first use.
    DataType& SavedData() {
        if (!savedData) LoadData();
        return *savedData;
    }
    bool IsLoaded() const { return savedData.has_value(); }

    // Writes the record (loading it first if nothing is in memory). True when it is on disk.
    bool SaveData() {
        try {
            onStoredPlayerDataUpdated.invoke();
        } catch (const std::exception& e) {
            detail::reportSaveListenerError(e, *this);
        }
        std::string error;
        if (PersitantDataUtils::SaveData(dataPath, SavedData(), error)) return true;
        detail::reportSaveFailure(error, *this);
        return false;
    }

    // A fresh record in memory and on disk.
    void ResetData() {
        savedData = GetInitialData();
        SaveData();
    }

    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "onStoredPlayerDataUpdated", onStoredPlayerDataUpdated);
        engine::visit(v, "dataPath", dataPath);
    }

protected:
    // Called on every freshly created record.
    virtual void FillInitialData(DataType& initialData) = 0;

private:
    DataType& LoadData() {
        std::optional<DataType> data;
        if (PersitantDataUtils::LoadData(dataPath, data)) {
            savedData = std::move(data);
        } else {
            // No readable file: a fresh record, written at once.
            savedData = GetInitialData();
            SaveData();
        }
        return *savedData;
    }

    DataType GetInitialData() {
        DataType initialData{};
        FillInitialData(initialData);
        return initialData;
    }

    std::optional<DataType> savedData;
};

}  // namespace toolkit
