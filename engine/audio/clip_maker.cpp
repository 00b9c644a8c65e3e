#include "engine/audio/clip_maker.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/log.h"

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
    std::filesystem::path folder;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (!noThread_) {
            std::erase(queue_, clip);
            queue_.push_front(clip);
            if (!thread_.joinable()) {
                try {
                    thread_ = std::thread(&ClipMaker::run, this);
                } catch (const std::system_error& e) {
                    // No threads here (a browser page): every clip is made when asked for.
                    log::warning(std::string("audio: no thread to make sounds on (") + e.what() +
                                 "); each is made when first played");
                    noThread_ = true;
                    queue_.clear();
                }
            }
        }
        if (!noThread_) clip.reset();
        folder = cacheFolder_;
    }
    if (clip) {
        clip->make(folder);
        return;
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
