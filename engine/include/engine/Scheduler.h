#pragma once

#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs per-frame callbacks on the main thread.
//
// Two kinds: one update callback per target, run every frame in priority order (lower first,
// ties in the order they were scheduled); and keyed timers per target, run after all updates in
// the order they were scheduled. Targets are plain identities: nothing is retained, so whoever
// schedules must unschedule before it goes (Node does it in its destructor).
//
// Changing the schedule from inside a callback is safe: something scheduled during update() first
// runs in the next update(); something unscheduled during update() is not called again, not even
// later in the same update.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // The action manager's slot: before everything else.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scheduling a target that already has an update replaces it (callback, priority, paused).
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Calls `callback` every `interval` seconds (0: every update), first after `delay` seconds
    // when delay > 0 (else after one interval), `repeat` more times after the first call
    // (REPEAT_FOREVER for no end). At most one call per update; the callback's argument is the
    // time since its previous call (or since it was scheduled). Reusing a key replaces the timer.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pausing holds the target's update and timers; time does not run for paused timers.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    // True when the target has something scheduled and it is paused.
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt the callbacks see (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        unsigned long sequence;
        bool paused;
        bool dead;
        Callback callback;
    };
    struct Timer {
        const void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        float sinceLastCall;
        unsigned calls;
        bool paused;
        bool dead;
        Callback callback;
    };

    void insertUpdate(UpdateEntry entry);
    void compact();
    void setTargetPaused(const void* target, bool paused);
    UpdateEntry* findUpdate(const void* target);
    const UpdateEntry* findUpdate(const void* target) const;
    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    // How many live entries (updates and timers) each target has, for quick "nothing here" answers.
    std::unordered_map<const void*, unsigned> targetUse_;
    unsigned long nextSequence_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
    float timeScale_ = 1;
};

}  // namespace engine
