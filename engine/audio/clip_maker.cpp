#include "engine/audio/clip_maker.h"

#include <algorithm>

namespace engine {

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ClipMaker::setCacheFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    cacheFolder_ = std::move(folder);
}

void ClipMaker::request(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        std::erase(queue_, clip);
        queue_.push_front(std::move(clip));
        if (!thread_.joinable()) thread_ = std::thread(&ClipMaker::run, this);
    }
    changed_.notify_all();
}

void ClipMaker::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void ClipMaker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<const AudioClip> clip = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        const std::filesystem::path folder = cacheFolder_;
        lock.unlock();
        clip->make(folder);
        clip.reset();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
