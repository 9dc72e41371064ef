// The host's own short answers (bad request, refused, not found, system error) as minimal GB2312 pages.
#pragma once
#include <string>
#include <string_view>

#include <httplib.h>

namespace qv::host {

inline constexpr const char* kBadRequestText = "请求无效。";
inline constexpr const char* kForbiddenText = "拒绝访问：请求来自其他站点。";
inline constexpr const char* kNotFoundText = "找不到该页面。";
inline constexpr const char* kTooLargeText = "提交的内容过大。";
inline constexpr const char* kUnsupportedText = "不支持的提交格式。";
inline constexpr const char* kSystemErrorText = "系统错误，请稍后再试。";
inline constexpr const char* kBusyText = "服务器繁忙，请稍后再试。";

// Answers with the status and a page holding the (UTF-8) text, sent in code page 936.
void SendStatusPage(httplib::Response& out, int status, std::string_view text);

// The whole answer, status line and headers included, of a status page that closes its connection:
// for the front, which answers some requests before any worker sees them.
std::string ClosingStatusAnswer(int status, std::string_view reason, std::string_view text);

}  // namespace qv::host
