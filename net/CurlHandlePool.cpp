/*
 * Recycles libcurl handle pairs under a mutex. Take pops the newest idle pair, or makes a new one
 * outside the lock. GiveBack keeps a complete pair while fewer than kIdleKept pairs are idle and
 * cleans up any other pair.
 */
#include "net/CurlHandlePool.h"

namespace kestrova {

CurlHandlePool::~CurlHandlePool() {
    for (const Handles& handles : idle_) {
        CleanUp(handles);
    }
}

CurlHandlePool::Handles CurlHandlePool::Take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            const Handles handles = idle_.back();
            idle_.pop_back();
            return handles;
        }
    }
    // A half that libcurl could not create stays null here, and GiveBack discards such a pair
    // rather than keeping it.
    return {curl_easy_init(), curl_multi_init()};
}

void CurlHandlePool::GiveBack(Handles handles) {
    if (handles.easy && handles.multi) {
        std::lock_guard lock(mutex_);
        if (idle_.size() < kIdleKept) {
            idle_.push_back(handles);
            return;
        }
    }
    CleanUp(handles);
}

void CurlHandlePool::CleanUp(Handles handles) {
    if (handles.multi) {
        curl_multi_cleanup(handles.multi);
    }
    if (handles.easy) {
        curl_easy_cleanup(handles.easy);
    }
}

}  // namespace kestrova
