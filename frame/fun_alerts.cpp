// Fun: the alert that answers a request, the stop, and the reading and checking of request values.
#include <cmath>

#include "frame/fun.h"
#include "frame/global.h"
#include "platform/asp.h"
#include "platform/errors.h"
#include "platform/stop.h"
#include "platform/text.h"

namespace qv {

// Answers a request with a script alert, and reads and checks the values a request carries. CueBox
// writes what CueBoxScript builds and then ends the request, except in the CueURL_Continue mode.
// RequestForm leans on that: a failed test calls CueBox with CueURL_Back, so control comes back to
// the caller only with a value that passed. The other helpers turn dates, numbers and long texts
// into the forms that pages show.
Fun::Fun() { TakeRequestContext(); }

namespace text_rules {
std::string CueBoxScript(std::string_view content, const Variant& mode) {
  std::string text = ReplaceAll(ReplaceAll(content, "'", "\\'"), "\"", "\\\"");
  std::string script = "<Script Language=\"JavaScript\">alert('" + text;
  const bool numeric = mode.IsNumber();
  const double number = numeric ? mode.CDbl() : 0;
  if (numeric && number == CueURL_Back) {
    script += "');window.location.href='JavaScript:history.go(-1)';</Script>";
  } else if (numeric && number == CueURL_Close) {
    script += "');window.close();</Script>";
  } else if (numeric && number == CueURL_Continue) {
    script += "');</Script>";
  } else {
    // Every other mode, a text or another number, is used as the address to open after the alert.
    script += "');window.location.href='" + mode.Text() + "';</Script>";
  }
  return script;
}
}  // namespace text_rules

void Fun::CueBox(const Variant& CueBoxContent, const Variant& CueURL) {
  CurrentResponse().Write(text_rules::CueBoxScript(CueBoxContent.Text(), CueURL));
  if (CueURL.IsNumber() && CueURL.CDbl() == CueURL_Continue) return;
  StopRequest();
}

void Fun::Go(const Variant& GoString) {
  CurrentResponse().Redirect(GoString.Text());
  StopRequest();
}

void Fun::Eend() { StopRequest(); }

void Fun::PrintError(const Variant& PrintErrString) {
  CurrentResponse().Write(PrintErrString.Text());
  StopRequest();
}

Variant Fun::RequestID(const Variant& Str) {
  Variant value = CurrentRequest().QueryString(Str.Text());
  if (value.IsBlank()) return Variant(int16_t(0));
  if (!IsNumeric(value)) return Variant(int16_t(0));
  try {
    return Variant(value.CDbl());
  } catch (const PlatformError&) {
    // A number beyond a double's range stays the number text, which the id's own test refuses.
    return value;
  }
}

Variant Fun::RequestForm(const Variant& fName, const Variant& fcName, const Variant& nEmpty,
                         const Variant& cLen, const Variant& check) {
  Variant value = CurrentRequest().Form(fName.Text());
  const std::string label = fcName.Text();
  // An nEmpty of 0 makes the field required; with another value a blank goes on to the tests
  // below.
  if (nEmpty.Equals(Variant(0)) && value.IsBlank()) CueBox(label + "不允许空缺！", CueURL_Back);
  // A cLen of 0 or less sets no limit. The length counts UTF-16 units, so a character beyond
  // U+FFFF counts as two.
  if (cLen.CDbl() > 0 && double(Utf16Length(value.Text())) > cLen.CDbl()) {
    CueBox(label + "只允许输入最多" + cLen.CStr() + "个字符！", CueURL_Back);
  }
  const std::string code = check.Text();
  if (code == FormCheck_BadWord) {
    if (BadWord(value).CBool()) {
      // CueBoxScript escapes quotes but leaves backslashes, so the \n in this text reaches the
      // script and breaks the line in the alert.
      CueBox(label + "不得含有以下非法字符！\\n空格'\"-!#=;:()@%*+/\\-", CueURL_Back);
    }
  } else if (code == FormCheck_LetterNumber) {
    if (!LetterNumber(value).CBool()) CueBox(label + "只能是数字和字母!", CueURL_Back);
  } else if (code == FormCheck_Number) {
    if (!IsNumeric(value)) CueBox(label + "类型错误!", CueURL_Back);
  } else if (code == FormCheck_Web) {
    // IsUrl can write back into value, so the text returned below is the one it left.
    if (!IsUrl(value).CBool()) CueBox(label + "不是网址!", CueURL_Back);
  } else if (code == FormCheck_Mail) {
    if (!IsValidEmail(value).CBool()) CueBox(label + "邮件地址格式不符!请重新填写!", CueURL_Back);
  } else if (code == FormCheck_Boolean) {
    // A blank gives a Boolean False, while a filled value stays the text "True" or "False",
    // matched with its case.
    if (value.IsBlank()) {
      value = Variant(false);
    } else if (!(value.Text() == "True" || value.Text() == "False")) {
      CueBox(label + "错误!", CueURL_Back);
    }
  }
  return value;
}

Variant Fun::FormatDateNumber(const Variant& DateString) {
  if (!IsDate(DateString)) return Variant(int16_t(0));
  const DateParts p = SplitDate(DateString.CDate());
  auto two = [](int n) {
    // Padding first and keeping the last two digits turns 5 into "005" and then "05", and 12 into
    // "0012" and then "12".
    std::string s = "00" + std::to_string(n);
    return s.substr(s.size() - 2);
  };
  const std::string digits = std::to_string(p.year) + two(p.month) + two(p.day) + two(p.hour) +
                             two(p.minute) + two(p.second);
  // 5 March 2024, 07:08:09 gives 20240305070809; a double holds these 14 digits exactly.
  return Variant(std::stod(digits));
}

Variant Fun::Zero(const Variant& ZeroString) {
  if (IsNumeric(ZeroString)) {
    const std::string text = ZeroString.Text();
    // ".5" becomes "0.5", but "-.5" begins with its sign and stays as it is.
    if (!text.empty() && text[0] == '.') return Variant("0" + text);
  }
  return ZeroString;
}

Variant Fun::LeftTrue(const Variant& Str, const Variant& LenNum) {
  const double limit = LenNum.CDbl();
  if (StrLen(Str).CDbl() <= limit) return Str;
  const std::u32string chars = ToCodePoints(Str.Text());
  Variant result;
  int width = 0;
  // The limit covers the kept characters and the dots come on top: with a limit of 10, a long run
  // of single-width letters stops at width 9, followed by "...". With a limit below 2 the loop
  // never runs and the result stays empty.
  for (size_t i = 0; i < chars.size() && width <= limit - 2; ++i) {
    width += IsDoubleByteCp936(chars[i]) ? 2 : 1;
    result = Variant(Trim(FromCodePoints(chars.substr(0, i + 1))) + "...");
  }
  return result;
}

}  // namespace qv
