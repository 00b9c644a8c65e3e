#pragma once
// Makes the samples of clips made on first use (sound recipes) on a thread of its own, so that
// neither the frame nor the sound device's thread waits for a synthesis. The thread starts with
// the first request; a clip asked for again (it is about to play) moves to the front.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipMaker {
public:
    ClipMaker() = default;
    ~ClipMaker();  // finishes the clip in hand and drops the rest
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Where made samples are kept between runs (empty: nowhere). Set before the first request.
    void setCacheFolder(std::filesystem::path folder);
    // Queues the clip unless its samples are there already.
    void request(std::shared_ptr<const AudioClip> clip);
    // Waits until every clip asked for so far is made (tests, tools).
    void finish();

private:
    void run();

    std::filesystem::path cacheFolder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool noThread_ = false;  // no thread could start: clips are made on the caller's
    std::thread thread_;
};

}  // namespace engine
