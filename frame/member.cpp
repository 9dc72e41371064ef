// Member: adding an account and changing a password.
#include "frame/member.h"

#include "platform/text.h"

namespace qv {
namespace {

constexpr const char* kNameWidthText = "用户名长度不得小于3大于50";
constexpr const char* kNameCharacterText = "用户名含有['\"-!=;:()@%*+/\\-]等非法字符!";
constexpr const char* kRealNameWidthText = "真实姓名长度不得少于3大于50";
constexpr const char* kRealNameCharacterText = "真实姓名含有['\"-!=;:()@%*+/\\-]等非法字符!";

}  // namespace

Member::Member() = default;

void Member::CheckName(const Variant& name, const char* width_message, const char* character_message) {
  const double width = fun().StrLen(name).CDbl();
  if (width < 3 || width > 50) fun().CueBox(width_message, CueURL_Back);
  if (fun().BadWord(name).CBool()) fun().CueBox(character_message, CueURL_Back);
}

void Member::CheckPassword(const Variant& password) {
  // The form asks for a password; a post without one would store an account no one can sign in to.
  if (password.IsBlank()) fun().CueBox("请输入密码!", CueURL_Back);
}

void Member::Add(const Variant& TUserName, const Variant& TPassWord, const Variant& TRealName) {
  // The names are stored without the blanks and tabs at their ends, and the duplicate test compares
  // them so: "plain1 " is the account "plain1".
  const Variant user_name(TrimBlanksAndTabs(TUserName.Text()));
  const Variant full_name(TrimBlanksAndTabs(TRealName.Text()));
  CheckName(user_name, kNameWidthText, kNameCharacterText);
  CheckName(full_name, kRealNameWidthText, kRealNameCharacterText);
  CheckPassword(TPassWord);
  const std::string name = fun().SQLIn(user_name).Text();
  const std::string real_name = fun().SQLIn(full_name).Text();
  const std::string digest = sha256().Digest(TPassWord).Str();
  db().Opens();
  // The name test and the insert in one write transaction, so that simultaneous adds store one account.
  db().InTransaction([&] {
    if (db().Execute("Select Count(Id) From [User] Where [Name] = '" + name + "'", "", StrType_Fun).CDbl() > 0) {
      fun().CueBox("该用户帐号已存在!添加失败!", CueURL_Back);
    }
    db().Execute("Insert Into [User] ([DepartmentID],[Name],[RealName],[PassWord],[Purview],[IsLock]) Values ('0','" +
                     name + "','" + real_name + "','" + digest + "','0||0||',0)",
                 "", StrType_Conn);
  });
  // The name passed BadWord (no quote or backslash); what else a script literal cannot hold is escaped.
  fun().CueBox("成功添加系统帐号[" + JsStringEscape(name) + "]!", "/Modules/SysInfo/User.asp");
}

bool Member::HasPassword(const Variant& UserName, const Variant& PassWord) {
  // BadWord refuses the apostrophe already; the name is quoted all the same.
  const std::string name = fun().SQLIn(UserName).Text();
  const std::string digest = sha256().Digest(PassWord).Str();
  db().Opens();
  return db().Execute("Select Count(Id) From [User] Where [Name] = '" + name + "'And [PassWord] = '" + digest + "'", "",
                      StrType_Fun)
             .CDbl() > 0;
}

void Member::ChangePassword(const Variant& UserName, const Variant& NewPassWord, const Variant& OldPassWord,
                            Login* signed_in) {
  CheckName(UserName, kNameWidthText, kNameCharacterText);
  CheckPassword(NewPassWord);
  if (!HasPassword(UserName, OldPassWord)) fun().CueBox("原密码错误!请重新输入", CueURL_Back);
  const std::string name = fun().SQLIn(UserName).Text();
  const std::string new_digest = sha256().Digest(NewPassWord).Str();
  const std::string old_digest = sha256().Digest(OldPassWord).Str();
  db().Execute("Update [User] Set [PassWord] = '" + new_digest + "' Where [Name] = '" + name +
                   "' And [PassWord] = '" + old_digest + "'",
               "", StrType_Conn);
  // Every sign-in of the account ends: no cookie taken before the change signs in again.
  TrapDatabaseFailures([&] {
    db().Conn()->Query("DELETE FROM [SignIn] WHERE [UserId] IN (SELECT [Id] FROM [User] WHERE [Name] = ?)",
                       {Variant(UserName.Text())});
  });
  if (signed_in) signed_in->Reissue();
  fun().CueBox("密码修改成功！", "ChangeUserPassWord.asp");
}

}  // namespace qv
