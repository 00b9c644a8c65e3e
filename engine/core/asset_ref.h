#pragma once
// A field naming an asset by its path under the content folder; loaded when the owner loads.
#include <memory>
#include <string>

namespace engine {

class Assets;

class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    const std::string& path() const { return path_; }
    // Loads `path` through the cache; false (and the reason) when it cannot.
    virtual bool resolve(Assets& assets, const std::string& path, std::string& error) = 0;
    // Points at the same asset as `other`, which is of the same type.
    virtual void assign(const AssetRefBase& other) = 0;
    virtual void reset() = 0;
    // The asset without its type, and pointing at one given that way (which must be of this
    // field's type): a copy of the field that outlives the field itself.
    virtual std::shared_ptr<const void> sharedAsset() const = 0;
    virtual void assignShared(std::shared_ptr<const void> asset, const std::string& path) = 0;

protected:
    std::string path_;
};

template <class T>
class AssetRef : public AssetRefBase {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<const T> asset, std::string path) : asset_(std::move(asset)) {
        path_ = std::move(path);
    }

    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<const T>& shared() const { return asset_; }

    bool resolve(Assets& assets, const std::string& path, std::string& error) override;
    void assign(const AssetRefBase& other) override {
        const auto& o = static_cast<const AssetRef&>(other);
        asset_ = o.asset_;
        path_ = o.path_;
    }
    void reset() override {
        asset_.reset();
        path_.clear();
    }
    std::shared_ptr<const void> sharedAsset() const override { return asset_; }
    void assignShared(std::shared_ptr<const void> asset, const std::string& path) override {
        asset_ = std::static_pointer_cast<const T>(std::move(asset));
        path_ = path;
    }

private:
    std::shared_ptr<const T> asset_;
};

}  // namespace engine
