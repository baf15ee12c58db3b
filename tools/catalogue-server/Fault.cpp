/*
 * Keeps faults by path under one mutex: Set replaces, and Take returns a copy and counts times
 * down.
 */
#include "tools/catalogue-server/Fault.h"

namespace kestrova {

void FaultTable::Set(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    // A fault for zero requests is never stored; setting it removes the path's fault.
    if (fault.times == 0) {
        faults_.erase(path);
        return;
    }
    faults_[path] = std::move(fault);
}

void FaultTable::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::Take(const std::string& path, bool reusedConnection) {
    std::lock_guard lock(mutex_);
    const auto found = faults_.find(path);
    if (found == faults_.end()) {
        return std::nullopt;
    }
    Fault fault = found->second;
    if (fault.drop && reusedConnection) {
        return fault;
    }
    // A negative times never counts down; times 2 lasts two Takes, then the fault is erased.
    if (found->second.times > 0 && --found->second.times == 0) {
        faults_.erase(found);
    }
    return fault;
}

}  // namespace kestrova
