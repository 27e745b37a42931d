/*
 * Stamps priority raises from one shared counter, so stamps of different cameras can be compared.
 */
#include "engine/camera/camera_priority.h"

namespace engine {
namespace {

uint64_t gNextStamp = 1;

}  // namespace

// Lowering or repeating a value keeps the stamp: going 10, 15, 10 retains the one from 15.
CameraPriority& CameraPriority::operator=(int value) {
    if (value > value_) Touch();
    value_ = value;
    return *this;
}

void CameraPriority::Touch() {
    stamp_ = gNextStamp++;
}

}  // namespace engine
