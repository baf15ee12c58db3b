#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "net/ServerHealth.h"
#include "net/ServerTable.h"

namespace kestrova {

// What the server choices show of each base URL's health, from ServerHealth.
//
// The tooltip (GBK), one line each: the server ("服务器: " and its address as typed), when it
// last answered ("上次应答: " and the local time, with the date when not today, or "无"), how
// its last fetch ended ("最近一次: 成功", "... 失败 (无应答)", "... 失败 (代码 404)", "... 失败
// (文档过大)"), or "尚未连接" before any fetch, and, after failures, "连续失败: N 次".
std::string ServerHealthTip(const ServerTable& table, const ServerHealth& health,
                            std::int32_t index, std::chrono::system_clock::time_point now);

// Which base URL each control would choose: a network button the first of its network's (its
// three libraries share the server), a library choice the one of the network the library
// tab's buttons show, as its handler reads them.
std::int32_t NetworkButtonIndex(bool cmcc);
std::int32_t LibraryChoiceIndex(bool libraryTabCmccDown, int library);  // library 1 to 3

}  // namespace kestrova
