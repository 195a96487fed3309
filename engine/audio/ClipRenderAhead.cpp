/*
 * Passes deferred clips from callers to worker threads through one queue guarded by m_mutex. add()
 * wakes a worker, which takes a clip and renders it outside the lock. m_busy counts clips taken
 * but unfinished, so wait() can tell an empty queue from finished work.
 */
#include "engine/audio/ClipRenderAhead.h"

#include <algorithm>

namespace engine::audio {

ClipRenderAhead::ClipRenderAhead(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) {
        m_workers.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

ClipRenderAhead::~ClipRenderAhead() {
    {
        const std::lock_guard lock(m_mutex);
        // A stopped worker's wait still returns true while clips are queued, so without this clear
        // the joins would first render the whole backlog.
        m_queue.clear();
    }
    for (auto& w : m_workers) w.request_stop();
    m_wake.notify_all();
    m_workers.clear();
}

void ClipRenderAhead::add(const ClipPtr& clip) {
    if (!clip || clip->rendered()) return;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(clip);
    }
    m_wake.notify_one();
}

void ClipRenderAhead::wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
}

void ClipRenderAhead::work(const std::stop_token& stop) {
    for (;;) {
        ClipPtr clip;
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait(lock, stop, [this] { return !m_queue.empty(); })) return;
            clip = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_busy;
        }
        clip->prepare(); // renders once, whoever asks first
        clip.reset();
        {
            const std::lock_guard lock(m_mutex);
            --m_busy;
        }
        m_idle.notify_all();
    }
}

} // namespace engine::audio
