// Fun: the helper class every subsystem calls: alerts and the stop, request values, text checks and
// encodings, the page head and pager, and server and client information.
#pragma once
#include <string>
#include <string_view>

#include "platform/com.h"
#include "platform/variant.h"

namespace qv {

// Modes of CueBox.
inline constexpr int CueURL_Back = -1;
inline constexpr int CueURL_Close = -2;
inline constexpr int CueURL_Continue = -3;

// Check codes of RequestForm.
inline constexpr const char* FormCheck_BadWord = "fun.BadWord";
inline constexpr const char* FormCheck_LetterNumber = "LetterNumber";
inline constexpr const char* FormCheck_Number = "Number";
inline constexpr const char* FormCheck_Web = "Web";
inline constexpr const char* FormCheck_Mail = "Mail";
inline constexpr const char* FormCheck_Boolean = "Boolean";

inline constexpr const char* kSystemTitle = "青岚禾泰德售后管理系统";
inline constexpr const char* kStyleSheet = "/Css/style.css";
inline constexpr const char* kCommonScript = "/Script/Comman.Js";
// What the answer of a save that went through writes before its alert: it marks the save in the
// tab's sessionStorage, so that a form that FormKeep.Js keeps shows fresh, not the saved values, when
// the user goes back to it.
inline constexpr const char* kSavedMarkScript =
    "<Script Language=\"JavaScript\">try{sessionStorage.setItem('FormKeep:Saved',String(new Date().getTime()));}"
    "catch(e){}</Script>";

class Fun : public Object {
 public:
  Fun();  // takes the request context

  // Alerts and request values.
  [[noreturn]] void Go(const Variant& GoString);
  [[noreturn]] void Eend();
  [[noreturn]] void PrintError(const Variant& PrintErrString);
  void CueBox(const Variant& CueBoxContent, const Variant& CueURL);
  Variant RequestID(const Variant& Str);
  Variant RequestForm(const Variant& fName, const Variant& fcName, const Variant& nEmpty,
                      const Variant& cLen, const Variant& check);
  Variant FormatDateNumber(const Variant& DateString);
  Variant Zero(const Variant& ZeroString);
  Variant LeftTrue(const Variant& Str, const Variant& LenNum);

  // Text checks and encodings. HTMLEncode, HTMLDecode and IsUrl write back into the caller's
  // variable; the const overloads take a temporary.
  Variant SQLIn(const Variant& SQLstring);
  Variant StrLen(const Variant& Str);
  Variant BadWord(const Variant& BadNameString);
  Variant BadName(const Variant& BadNameString);
  Variant LetterNumber(const Variant& LetterNumberString);
  Variant IsValidEmail(const Variant& Email);
  Variant IsUrl(Variant& Url);
  Variant HTMLEncode(Variant& fString);
  Variant HTMLEncode(const Variant& fString);
  Variant HTMLDecode(Variant& fString);
  Variant HTMLDecode(const Variant& fString);
  Variant bytes2bstr(const Variant& vIn);

  // Page frame and pager.
  void Header(const Variant& Title, const Variant& CssPath, const Variant& Body, const Variant& Cache);
  void LoadScript(const Variant& FilePath);
  void Footer();
  void ShowErr(const Variant& Title, const Variant& Content, const Variant& Remark,
               const Variant& IsHead);
  Variant GetCurrentPage();
  Variant GetTotalPage(const Variant& TotalNum, const Variant& PageSiz);
  Variant PageCode(const Variant& FileName, const Variant& TotalNumber, const Variant& PageSizer,
                   const Variant& CurrentPage);

  // Server and client information.
  Variant ChkPost();
  Variant OS();
  Variant GetClientIP();
  Variant IsObjInstalled(const Variant& strClassString);
  Variant GetSysinfo(const Variant& Str);
  Variant cSize(const Variant& tSize);
};

// The rules behind Fun, on plain texts, for the component's own use.
namespace text_rules {
std::string SqlIn(std::string_view s);                  // apostrophes doubled
int DisplayWidth(std::string_view s);                   // StrLen: of the text without outer blanks
bool HasBadWord(std::string_view s);
bool HasBadName(std::string_view s);
bool IsLetterNumber(std::string_view s);
bool IsValidEmail(std::string_view s);
std::string HtmlEncode(std::string_view s);             // the ten steps of HTMLEncode
std::string HtmlDecode(std::string_view s);
std::string CueBoxScript(std::string_view content, const Variant& mode);  // the alert piece
}  // namespace text_rules

}  // namespace qv
