#pragma once

#include <string_view>

// The program's fixed texts, as GBK bytes. Each one's Unicode form is in the comment above it;
// tools/gbk-literals prints new ones.
namespace kestrova::texts {

// 图库
inline constexpr std::string_view kAppTitle = "\xCD\xBC\xBF\xE2";
// Kestrova上图最早、最快、最稳定
inline constexpr std::string_view kSloganTail =
    "Kestrova\xC9\xCF\xCD\xBC\xD7\xEE\xD4\xE7\xA1\xA2\xD7\xEE\xBF\xEC\xA1\xA2\xD7\xEE\xCE\xC8\xB6"
    "\xA8";
// Kestrova欢迎您的光临
inline constexpr std::string_view kCaptionTail =
    "Kestrova\xBB\xB6\xD3\xAD\xC4\xFA\xB5\xC4\xB9\xE2\xC1\xD9";
// 最新上传
inline constexpr std::string_view kNewsTail = "\xD7\xEE\xD0\xC2\xC9\xCF\xB4\xAB";
// 最后更新:
inline constexpr std::string_view kLastUpdatePrefix = "\xD7\xEE\xBA\xF3\xB8\xFC\xD0\xC2: ";
// 正在下载文件:
inline constexpr std::string_view kDownloadingPrefix =
    "\xD5\xFD\xD4\xDA\xCF\xC2\xD4\xD8\xCE\xC4\xBC\xFE: ";
// 正在下载文件: <空>
inline constexpr std::string_view kDownloadingNone =
    "\xD5\xFD\xD4\xDA\xCF\xC2\xD4\xD8\xCE\xC4\xBC\xFE: <\xBF\xD5>";
// 无法连接Kestrova服务器,请与管理员联系!
inline constexpr std::string_view kNoServerMessage =
    "\xCE\xDE\xB7\xA8\xC1\xAC\xBD\xD3Kestrova\xB7\xFE\xCE\xF1\xC6\xF7,"
    "\xC7\xEB\xD3\xEB\xB9\xDC\xC0\xED\xD4\xB1\xC1\xAA\xCF\xB5!";
// 所有服务器均无法连接,请与管理员联系!
inline constexpr std::string_view kAllServersFailedMessage =
    "\xCB\xF9\xD3\xD0\xB7\xFE\xCE\xF1\xC6\xF7\xBE\xF9\xCE\xDE\xB7\xA8\xC1\xAC\xBD\xD3,"
    "\xC7\xEB\xD3\xEB\xB9\xDC\xC0\xED\xD4\xB1\xC1\xAA\xCF\xB5!";
// 载入中...
inline constexpr std::string_view kLoadingText = "\xD4\xD8\xC8\xEB\xD6\xD0...";
// 图库模式
inline constexpr std::string_view kTabLibrary = "\xCD\xBC\xBF\xE2\xC4\xA3\xCA\xBD";
// 软件模式
inline constexpr std::string_view kTabSoftware = "\xC8\xED\xBC\xFE\xC4\xA3\xCA\xBD";
// 自选模式开关
inline constexpr std::string_view kChkSelf = "\xD7\xD4\xD1\xA1\xC4\xA3\xCA\xBD\xBF\xAA\xB9\xD8";
// 中文名下载
inline constexpr std::string_view kChkChinese = "\xD6\xD0\xCE\xC4\xC3\xFB\xCF\xC2\xD4\xD8";
// 声音提醒
inline constexpr std::string_view kChkPlaySnd = "\xC9\xF9\xD2\xF4\xCC\xE1\xD0\xD1";
// 电信服务器
inline constexpr std::string_view kTelecom = "\xB5\xE7\xD0\xC5\xB7\xFE\xCE\xF1\xC6\xF7";
// 网通服务器
inline constexpr std::string_view kNetcom = "\xCD\xF8\xCD\xA8\xB7\xFE\xCE\xF1\xC6\xF7";
// 图库1
inline constexpr std::string_view kLibrary1 =
    "\xCD\xBC\xBF\xE2"
    "1";
// 图库2
inline constexpr std::string_view kLibrary2 =
    "\xCD\xBC\xBF\xE2"
    "2";
// 图库3
inline constexpr std::string_view kLibrary3 =
    "\xCD\xBC\xBF\xE2"
    "3";
// 立即刷新
inline constexpr std::string_view kRefresh = "\xC1\xA2\xBC\xB4\xCB\xA2\xD0\xC2";
// 温馨提示：
inline constexpr std::string_view kTipHeading = "\xCE\xC2\xDC\xB0\xCC\xE1\xCA\xBE\xA3\xBA";
// 系统公告：
inline constexpr std::string_view kNoticeHeading = "\xCF\xB5\xCD\xB3\xB9\xAB\xB8\xE6\xA3\xBA";
// 测速
inline constexpr std::string_view kSpeedTest = "\xB2\xE2\xCB\xD9";
// 速度未知
inline constexpr std::string_view kSpeedUnknown = "\xCB\xD9\xB6\xC8\xCE\xB4\xD6\xAA";
// 浏览
inline constexpr std::string_view kBrowse = "\xE4\xAF\xC0\xC0";
// 提示
inline constexpr std::string_view kTipDesign = "\xCC\xE1\xCA\xBE";
// 公告
inline constexpr std::string_view kNoticeDesign = "\xB9\xAB\xB8\xE6";
// 图库Kestrova发现新的版本，是否立即升级？
inline constexpr std::string_view kUpgradeQuestion =
    "\xCD\xBC\xBF\xE2Kestrova\xB7\xA2\xCF\xD6\xD0\xC2\xB5\xC4\xB0\xE6\xB1\xBE\xA3\xAC\xCA\xC7\xB7"
    "\xF1\xC1\xA2\xBC\xB4\xC9\xFD\xBC\xB6\xA3\xBF";
// 为了防止恶意刷新，每15秒只允许手动刷新一次！
inline constexpr std::string_view kRefreshLocked =
    "\xCE\xAA\xC1\xCB\xB7\xC0\xD6\xB9\xB6\xF1\xD2\xE2\xCB\xA2\xD0\xC2\xA3\xAC\xC3\xBF"
    "15\xC3\xEB\xD6\xBB\xD4\xCA\xD0\xED\xCA\xD6\xB6\xAF\xCB\xA2\xD0\xC2\xD2\xBB\xB4\xCE\xA3\xA1";
// 抱歉！由于版本升级，您的自选专区需要重新设置！
inline constexpr std::string_view kZoneResetNeeded =
    "\xB1\xA7\xC7\xB8\xA3\xA1\xD3\xC9\xD3\xDA\xB0\xE6\xB1\xBE\xC9\xFD\xBC\xB6\xA3\xAC\xC4\xFA\xB5"
    "\xC4\xD7\xD4\xD1\xA1\xD7\xA8\xC7\xF8\xD0\xE8\xD2\xAA\xD6\xD8\xD0\xC2\xC9\xE8\xD6\xC3\xA3\xA1";
// 全部
inline constexpr std::string_view kAllPages = "\xC8\xAB\xB2\xBF";
// 第
inline constexpr std::string_view kPagePrefix = "\xB5\xDA";
// 页
inline constexpr std::string_view kPageSuffix = "\xD2\xB3";
// 进入自选专区
inline constexpr std::string_view kEnterZone = "\xBD\xF8\xC8\xEB\xD7\xD4\xD1\xA1\xD7\xA8\xC7\xF8";
// 自选专区
inline constexpr std::string_view kZoneTab = "\xD7\xD4\xD1\xA1\xD7\xA8\xC7\xF8";
// 文件名
inline constexpr std::string_view kSoftListName = "\xCE\xC4\xBC\xFE\xC3\xFB";
// 时间
inline constexpr std::string_view kSoftListTime = "\xCA\xB1\xBC\xE4";
// 新版本的地址不是网页地址，请到图库网站下载新版本：
inline constexpr std::string_view kUpgradeElsewhere =
    "\xD0\xC2\xB0\xE6\xB1\xBE\xB5\xC4\xB5\xD8\xD6\xB7\xB2\xBB\xCA\xC7\xCD\xF8\xD2\xB3\xB5\xD8\xD6"
    "\xB7\xA3\xAC\xC7\xEB\xB5\xBD\xCD\xBC\xBF\xE2\xCD\xF8\xD5\xBE\xCF\xC2\xD4\xD8\xD0\xC2\xB0\xE6"
    "\xB1\xBE\xA3\xBA";
// 图片下载
inline constexpr std::string_view kDownloadCaption = "\xCD\xBC\xC6\xAC\xCF\xC2\xD4\xD8";
// 您想打开或保存此文件吗?
inline constexpr std::string_view kDownloadQuestion =
    "\xC4\xFA\xCF\xEB\xB4\xF2\xBF\xAA\xBB\xF2\xB1\xA3\xB4\xE6\xB4\xCB\xCE\xC4\xBC\xFE\xC2\xF0?";
// 名称:
inline constexpr std::string_view kNameLabel = "\xC3\xFB\xB3\xC6:";
// 更新:
inline constexpr std::string_view kTimeLabel = "\xB8\xFC\xD0\xC2:";
// 打开(&O)
inline constexpr std::string_view kOpenButton = "\xB4\xF2\xBF\xAA(&O)";
// 保存(&S)
inline constexpr std::string_view kSaveButton = "\xB1\xA3\xB4\xE6(&S)";
// 取消(&C)
inline constexpr std::string_view kCancelButton = "\xC8\xA1\xCF\xFB(&C)";
// 待下载文件列表
inline constexpr std::string_view kQueueHeader =
    "\xB4\xFD\xCF\xC2\xD4\xD8\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED";
// 下载后自动打开
inline constexpr std::string_view kChkAutoOpen =
    "\xCF\xC2\xD4\xD8\xBA\xF3\xD7\xD4\xB6\xAF\xB4\xF2\xBF\xAA";

// 搜索
inline constexpr std::string_view kSearchButton = "\xCB\xD1\xCB\xF7";
// 图名:
inline constexpr std::string_view kSearchLabel = "\xCD\xBC\xC3\xFB:";
// 没有检索到相关数据!
inline constexpr std::string_view kNoSearchResults =
    "\xC3\xBB\xD3\xD0\xBC\xEC\xCB\xF7\xB5\xBD\xCF\xE0\xB9\xD8\xCA\xFD\xBE\xDD!";
// 自动下载新到图纸
inline constexpr std::string_view kChkAutoQueue =
    "\xD7\xD4\xB6\xAF\xCF\xC2\xD4\xD8\xD0\xC2\xB5\xBD\xCD\xBC\xD6\xBD";
// 测   速
inline constexpr std::string_view kSpeedTestSoft = "\xB2\xE2   \xCB\xD9";
// 设置未能保存!
inline constexpr std::string_view kSettingsNotSaved =
    "\xC9\xE8\xD6\xC3\xCE\xB4\xC4\xDC\xB1\xA3\xB4\xE6!";

}  // namespace kestrova::texts
