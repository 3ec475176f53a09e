/*
 * Calls per-update callbacks and then timers, both keyed by a target pointer, as time is fed into
 * update. Updates are held in order of priority, timers in the order they joined the list. While
 * updating_ is set, new entries go to pending lists and removed ones are just marked dead; compact
 * then sweeps out the dead and merges the pending. Outside an update the same changes take effect
 * at once. targetUse_ counts the live entries of a target across the four lists and must follow
 * each change, since the per-target calls return early when it has no record.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Looks through the pending list as well, so an entry added during the running update can be found
// and removed before its first call. Dead entries are passed over. The pointer leads into a vector
// and holds just until that list changes.
Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) {
    for (auto& entry : updates_)
        if (entry.target == target && !entry.dead) return &entry;
    for (auto& entry : pendingUpdates_)
        if (entry.target == target && !entry.dead) return &entry;
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

// A timer is identified by target and key together, so two targets may use the same key.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (auto& timer : timers_)
        if (timer.target == target && !timer.dead && timer.key == key) return &timer;
    for (auto& timer : pendingTimers_)
        if (timer.target == target && !timer.dead && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

// Lower priorities come first, and equal ones run in the order they were scheduled, because
// sequence breaks the tie. Priorities 0, 5, 5 with a new 5 place the newcomer last.
void Scheduler::insertUpdate(UpdateEntry entry) {
    auto position = std::upper_bound(
        updates_.begin(), updates_.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
        });
    updates_.insert(position, std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) return;
    // A target has at most one live update entry, so scheduling again replaces the callback, the
    // priority and the paused flag. The entry also gets a new sequence number and so moves behind
    // others of equal priority.
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, nextSequence_++, paused, false, std::move(callback)};
    ++targetUse_[target];
    if (updating_)
        pendingUpdates_.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    UpdateEntry* entry = findUpdate(target);
    if (!entry) return;
    // Only marked: the callback may be running right now; compaction frees it.
    entry->dead = true;
    needsCompact_ = true;
    // When the last live entry goes, the target's record goes too, so a count of zero is not kept
    // in the map.
    if (auto it = targetUse_.find(target); it != targetUse_.end() && --it->second == 0) targetUse_.erase(it);
    if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!target || !callback) return;
    // Scheduling a key again starts afresh: the time and the calls counted by the old timer are
    // lost.
    unschedule(key, target);
    // A negative interval or delay is raised to 0. With interval 0 the timer is due at each
    // update.
    Timer timer{target, key,   std::max(interval, 0.0f), repeat, std::max(delay, 0.0f), 0, 0, 0,
                paused, false, std::move(callback)};
    ++targetUse_[target];
    if (updating_)
        pendingTimers_.push_back(std::move(timer));
    else
        timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* timer = findTimer(key, target);
    if (!timer) return;
    timer->dead = true;
    needsCompact_ = true;
    if (auto it = targetUse_.find(target); it != targetUse_.end() && --it->second == 0) targetUse_.erase(it);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // With no live entries there is nothing to mark, which spares the walk through four lists.
    if (targetUse_.find(target) == targetUse_.end()) return;
    auto kill = [&](auto& list) {
        for (auto& item : list)
            if (item.target == target) item.dead = true;
    };
    kill(updates_);
    kill(pendingUpdates_);
    kill(timers_);
    kill(pendingTimers_);
    targetUse_.erase(target);
    needsCompact_ = true;
    if (!updating_) compact();
}

// Within an update, the entries still ahead in the walk are marked dead here and so are skipped in
// that same pass.
void Scheduler::unscheduleAll() {
    auto kill = [](auto& list) {
        for (auto& item : list) item.dead = true;
    };
    kill(updates_);
    kill(pendingUpdates_);
    kill(timers_);
    kill(pendingTimers_);
    targetUse_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setTargetPaused(target, false);
}

// Changes the entries that exist now. One scheduled later takes the paused flag it is given,
// whatever was set here before.
void Scheduler::setTargetPaused(const void* target, bool paused) {
    if (targetUse_.find(target) == targetUse_.end()) return;
    auto set = [&](auto& list) {
        for (auto& item : list)
            if (item.target == target && !item.dead) item.paused = paused;
    };
    set(updates_);
    set(pendingUpdates_);
    set(timers_);
    set(pendingTimers_);
}

// One paused live entry is enough for true, even if the target's others still run.
bool Scheduler::isTargetPaused(const void* target) const {
    if (targetUse_.find(target) == targetUse_.end()) return false;
    auto paused = [&](const auto& list) {
        for (const auto& item : list)
            if (item.target == target && !item.dead && item.paused) return true;
        return false;
    };
    return paused(updates_) || paused(pendingUpdates_) || paused(timers_) || paused(pendingTimers_);
}

void Scheduler::compact() {
    // A callback may hold the last reference to a node, whose destructor unschedules and so comes
    // back here. The dead callbacks are therefore taken out first and destroyed only once the
    // lists are whole again.
    std::vector<Callback> graveyard;
    if (needsCompact_) {
        auto sweep = [&graveyard](auto& list) {
            for (auto& item : list) {
                if (!item.dead || !item.callback) continue;
                graveyard.emplace_back();
                // The swap leaves the dead entry with an empty callback, so erasing it below
                // destroys no captured objects while the lists are being changed.
                graveyard.back().swap(item.callback);
            }
            std::erase_if(list, [](const auto& item) { return item.dead; });
        };
        sweep(updates_);
        sweep(pendingUpdates_);
        sweep(timers_);
        sweep(pendingTimers_);
        needsCompact_ = false;
    }
    if (!pendingUpdates_.empty()) {
        std::vector<UpdateEntry> pending;
        // The pending entries are taken out as a whole, then sorted in by priority. Their sequence
        // numbers date from scheduling, so ties still run in that order.
        pending.swap(pendingUpdates_);
        for (auto& entry : pending) insertUpdate(std::move(entry));
    }
    if (!pendingTimers_.empty()) {
        for (auto& timer : pendingTimers_) timers_.push_back(std::move(timer));
        pendingTimers_.clear();
    }
}

void Scheduler::update(float dt) {
    // A nested update (a callback stepping the scheduler) would invalidate the walk below.
    if (updating_) return;
    // Timers count scaled time too: at a timeScale_ of 0.5, an interval of 1 takes 2 units of the
    // dt passed in.
    dt *= timeScale_;
    updating_ = true;

    // While updating, nothing is added to or erased from these two lists (new entries wait in the
    // pending lists, removed ones are only marked), so the entries and their callbacks stay put.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = updates_[i];
        if (!entry.dead && !entry.paused) entry.callback(dt);
    }

    // Timers run after the updates, so one that an update callback has just removed or paused is
    // skipped here. Paused timers gather no time.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = timers_[i];
        if (timer.dead || timer.paused) continue;
        timer.elapsed += dt;
        timer.sinceLastCall += dt;
        // A positive delay replaces the interval for the first call and is not added to it: delay
        // 3 with interval 1 calls at 3, then 4, then 5.
        float due = (timer.calls == 0 && timer.delay > 0) ? timer.delay : timer.interval;
        if (timer.elapsed < due) continue;
        // Keep the phase, but never owe more than one call.
        timer.elapsed = std::min(timer.elapsed - due, timer.interval);
        // The callback gets the time really passed since its last call, which can exceed the
        // interval. With interval 0.5 and one step of 2, it gets 2; the 1.5 left over is cut to
        // 0.5, so the next positive step calls again.
        float sinceLast = timer.sinceLastCall;
        timer.sinceLastCall = 0;
        ++timer.calls;
        // repeat counts the calls after the first, so repeat 2 gives three calls.
        bool last = timer.repeat != REPEAT_FOREVER && timer.calls > timer.repeat;
        if (last) {
            const void* target = timer.target;
            // Marked dead before the call, so the callback may schedule the same key again:
            // findTimer passes over this entry, and the new timer waits in the pending list.
            timer.dead = true;
            needsCompact_ = true;
            if (auto it = targetUse_.find(target); it != targetUse_.end() && --it->second == 0)
                targetUse_.erase(it);
        }
        timer.callback(sinceLast);
    }

    // Cleared before compact, because destroying a callback there may unschedule other entries,
    // and those should then be swept at once.
    updating_ = false;
    compact();
}

}  // namespace engine
