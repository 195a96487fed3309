#pragma once
// Renders deferred clips on worker threads while the game starts, so the first play of a sound
// seldom waits for the synthesiser. Clips are rendered in the order they are handed in.
#include "engine/audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::audio {

class ClipRenderAhead {
public:
    explicit ClipRenderAhead(int workers);
    ~ClipRenderAhead(); // drops what is still queued and joins the workers
    ClipRenderAhead(const ClipRenderAhead&) = delete;
    ClipRenderAhead& operator=(const ClipRenderAhead&) = delete;

    // Queues a clip that is not rendered yet; others are ignored.
    void add(const ClipPtr& clip);
    // Blocks until the queue is empty and no worker is busy (tests, tools).
    void wait();

private:
    void work(const std::stop_token& stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    std::deque<ClipPtr> m_queue;
    int m_busy = 0;
    std::vector<std::jthread> m_workers; // last, so they stop before the queue goes
};

} // namespace engine::audio
