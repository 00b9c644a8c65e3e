#pragma once
// A component that writes every lifecycle call it gets into a shared journal.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace core_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string tag;

    void note(const char* what) {
        if (journal) journal->push_back(tag + "." + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

inline Recorder& addRecorder(engine::GameObject& o, Journal& journal, std::string tag) {
    // Filled in before adding, so the calls made while attaching are recorded too.
    auto r = std::make_unique<Recorder>();
    r->journal = &journal;
    r->tag = std::move(tag);
    return static_cast<Recorder&>(o.addComponent(std::move(r)));
}

}  // namespace core_test
