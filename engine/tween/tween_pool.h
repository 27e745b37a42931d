#pragma once
// Owns every tween record and advances them in the tween phases of the frame. Records live in a pool with
// generation-checked handles, so ten thousand running tweens cost no allocation per frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/tween/tween_record.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

class TweenPool {
public:
    static TweenPool& Get();

    // A fresh record of kind, registered to update from the next tween pass (next frame when made inside
    // one). duration below 0 counts as 0.
    Tween Create(TweenKind kind, float duration);
    TweenSequence CreateSequence();
    // The record behind a handle, or null when the handle is empty or stale.
    TweenRecord* Find(const Tween& t);

    // Advances every top-level tween of the phase by its frame time.
    void Update(bool latePhase);
    // Ends one tween (see Tween::Kill).
    void Finish(const Tween& t, bool complete);
    // Ends every top-level tween with this id; returns how many.
    int KillById(const void* id, bool complete);
    int KillAll(bool complete);
    // Drops every tween without callbacks (scene unload).
    void Clear();
    // Top-level tweens still running or waiting.
    int ActiveCount() const;

    enum class Placement { Append, Join, Insert };
    // Sequence building; errors are logged and leave the sequence unchanged.
    void AddTween(const Tween& sequence, const Tween& child, Placement placement, float at);
    void AddCallback(const Tween& sequence, float at, bool atEnd, std::function<void()> fn);
    void AddInterval(const Tween& sequence, float seconds, bool prepend);

private:
    TweenPool() = default;
    void EnsureInstalled();
    uint32_t Allocate();
    bool TargetAlive(const TweenRecord& r) const;
    // Moves a record to time (delay included): reads the start, writes the value, runs callbacks.
    void GoTo(uint32_t index, double time);
    void AdvanceSequence(uint32_t index, float sequenceTime);
    void ReadStart(TweenRecord& r);
    void Apply(TweenRecord& r, float eased);
    void KillTree(TweenRecord& r);
    void Invoke(const std::function<void()>& fn);
    void Compact();
    void FreeTree(uint32_t index);
    TweenRecord* BuildableSequence(const Tween& sequence, const char* what);

    std::deque<TweenRecord> records_;  // a deque keeps records in place while callbacks add more
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level records in creation order
    int depth_ = 0;                 // passes and callbacks under way; records are freed only at depth 0
    bool updating_ = false;         // inside a tween pass
    bool needsCompact_ = false;
    bool installed_ = false;
};

}  // namespace engine
