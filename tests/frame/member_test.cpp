// Member: adding accounts (the order of the refusals, duplicates without regard to case or the blanks
// and tabs at the name's ends, no empty password, the row it writes) and changing a password (only
// the named row, only with the right old password, never to an empty one).
#include <gtest/gtest.h>

#include "frame/member.h"
#include "tests/support/fake_request.h"
#include "tests/support/seed.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::StatementLog;
using testing::Stops;
using testing::TempDatabase;

// SHA-256 in lower-case hex, the form in which the PassWord column holds a password. Both seeded
// accounts share it, so only the name can tell their rows apart.
constexpr const char* kPasswordDigest = "5e8d4429dcf0d91fefd5339ec971b1781d339b12122d5eebe1fdfa6b2e1a61e7";  // "password"
// The tail of a refusal: it closes the alert and sends the browser back one page. The cases put
// their own message in front.
constexpr const char* kBack = "');window.location.href='JavaScript:history.go(-1)';</Script>";

// googletest builds a new fixture for each test, so accounts added or changed in one do not carry
// over to another.
class MemberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Member gets no connection from the tests, so the database has to be published to the
    // request's application before a Member is used.
    temp.Publish(fake.application());
    for (const char* name : {"bob", "ann"}) {
      testing::Seed(*temp.connection).User({.name = name, .password_digest = kPasswordDigest});
    }
  }
  int Accounts() { return temp.connection->Query("SELECT Count(*) FROM [User]")->Fields(0).CLng(); }
  std::string DigestOf(const char* name) {
    // Reads the first row without testing for the end, so the name must belong to an existing
    // account.
    return temp.connection->Query("SELECT [PassWord] FROM [User] WHERE [Name] = ?", {Variant(name)})->Fields(0).Text();
  }
  FakeRequest fake;
  TempDatabase temp;
};

struct AddCase {
  std::string name, password, real_name;
  std::string alert;  // the alert's text and ending
  bool added;
};

TEST_F(MemberTest, AddRefusesInOrderAndAddsOnlyNewNames) {
  // Exactly 50 wide, the upper limit, and accepted. In UTF-8 it is 75 bytes, so a length check
  // that counted bytes would refuse it.
  std::string chinese_50;  // 25 characters of width 2
  for (int i = 0; i < 25; ++i) chinese_50 += "中";
  // The first two rows break two rules each, which fixes the order: "ab" with "a-b" reports the
  // short name, and "a-b" with "ab" reports the bad character in the name before the short real
  // name. The rows share one database and run in order, so "carl" has to be refused each time
  // until the last row adds it.
  const std::vector<AddCase> cases = {
      {"ab", "x", "a-b", std::string("用户名长度不得小于3大于50") + kBack, false},
      {"a-b", "x", "ab", std::string("用户名含有[\\'\\\"-!=;:()@%*+/\\-]等非法字符!") + kBack, false},
      {"carl", "x", "ab", std::string("真实姓名长度不得少于3大于50") + kBack, false},
      {"carl", "x", "Carl (IT)", std::string("真实姓名含有[\\'\\\"-!=;:()@%*+/\\-]等非法字符!") + kBack, false},
      {"bob", "x", "Bob Smith", std::string("该用户帐号已存在!添加失败!") + kBack, false},
      {"BOB", "x", "Bob Smith", std::string("该用户帐号已存在!添加失败!") + kBack, false},
      {"bob ", "x", "Bob Smith", std::string("该用户帐号已存在!添加失败!") + kBack, false},
      {"\tbob", "x", "Bob Smith", std::string("该用户帐号已存在!添加失败!") + kBack, false},
      {"carl", "", "Carl Jones", std::string("请输入密码!") + kBack, false},
      {chinese_50, "x", "Chinese Name",
       "成功添加系统帐号[" + chinese_50 + "]!');window.location.href='/Modules/SysInfo/User.asp';</Script>", true},
      {" carl\t", "x", " Carl Jones ",
       "成功添加系统帐号[carl]!');window.location.href='/Modules/SysInfo/User.asp';</Script>", true},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new request for each case keeps its body down to that case's alert, while the database
    // stays the same.
    FakeRequest request;
    temp.Publish(request.application());
    const int before = Accounts();
    Member member;
    // Add ends the request on success as well as on refusal, so a Stops result of true does not
    // tell the two apart; the alert and the row count do.
    EXPECT_TRUE(Stops([&] { member.Add(Variant(c.name), Variant(c.password), Variant(c.real_name)); }));
    EXPECT_EQ(request.Body(), "<Script Language=\"JavaScript\">alert('" + c.alert);
    EXPECT_EQ(Accounts(), before + (c.added ? 1 : 0));
  }
  // The new row: the names without their outer blanks and tabs, the fixed department, rights and
  // lock, no sign-in yet, the digest of the password.
  auto row = temp.connection->Query(
      "SELECT [DepartmentID],[RealName],[PassWord],[Purview],[LoginDate],[LoginIp],[IsLock] FROM [User] WHERE [Name] = 'carl'");
  // An assertion that ends the test, because the reads below need a row.
  ASSERT_FALSE(row->Eof());
  EXPECT_EQ(row->Fields("DepartmentID").CLng(), 0);
  EXPECT_EQ(row->Fields("RealName").Text(), "Carl Jones");
  // The SHA-256 of "x", the password given in the last case.
  EXPECT_EQ(row->Fields("PassWord").Text(), "2d7ab945c805de727c3dfde3d42b68d2aa3bfdc4380dedacb79c05d6458613f5");
  EXPECT_EQ(row->Fields("Purview").Text(), "0||0||");
  EXPECT_TRUE(row->Fields("LoginDate").IsNull());
  EXPECT_TRUE(row->Fields("LoginIp").IsNull());
  EXPECT_EQ(row->Fields("IsLock").CLng(), 0);
}

TEST_F(MemberTest, ChangePasswordNeedsTheOldPasswordAndChangesOnlyTheNamedRow) {
  // A recorded sign-in of each account; the change revokes bob's only.
  const auto sign_ins_of = [&](const char* name) {
    return temp.connection
        ->Query("SELECT Count(*) FROM [SignIn] WHERE [UserId] = (SELECT [Id] FROM [User] WHERE [Name] = ?)",
                {Variant(name)})
        ->Fields(0)
        .CLng();
  };
  // The tokens are 64 times the letter b and 64 times the letter a. They stay distinct only while
  // the names begin with different letters.
  for (const char* name : {"bob", "ann"}) {
    temp.connection->Query("INSERT INTO [SignIn] ([Token],[UserId],[Nonce]) SELECT ?, [Id], 'n' FROM [User] WHERE [Name] = ?",
                           {Variant(std::string(64, name[0])), Variant(name)});
  }
  Member member;
  // A wrong old password must leave both the digest and the recorded sign-in as they were.
  EXPECT_TRUE(Stops([&] { member.ChangePassword(Variant("bob"), Variant("new"), Variant("wrong")); }));
  EXPECT_NE(fake.Body().find("原密码错误!请重新输入" + std::string(kBack)), std::string::npos) << fake.Body();
  EXPECT_EQ(DigestOf("bob"), kPasswordDigest);
  EXPECT_EQ(sign_ins_of("bob"), 1);

  // The same request is used again, and the next check compares the whole body, so the first alert
  // has to go.
  fake.response().Clear();
  StatementLog log;
  EXPECT_TRUE(Stops([&] { member.ChangePassword(Variant("bob"), Variant("abc"), Variant("password")); }));
  EXPECT_EQ(fake.Body(),
            "<Script Language=\"JavaScript\">alert('密码修改成功！');window.location.href='ChangeUserPassWord.asp';</Script>");
  EXPECT_EQ(DigestOf("bob"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");  // "abc"
  EXPECT_EQ(DigestOf("ann"), kPasswordDigest);  // same old password, other name
  EXPECT_EQ(sign_ins_of("bob"), 0);
  EXPECT_EQ(sign_ins_of("ann"), 1);
  // One statement checks the old password and one updates the row. The queries of the test's own
  // helpers and the removal of the sign-ins are not expected in the log.
  ASSERT_EQ(log.statements.size(), 2u);
  EXPECT_EQ(log.statements[0], std::string("Select Count(Id) From [User] Where [Name] = 'bob'And [PassWord] = '") +
                                   kPasswordDigest + "'");
  // The update repeats the old digest in its condition, so it would change nothing if the password
  // had changed since the count.
  EXPECT_EQ(log.statements[1], std::string("Update [User] Set [PassWord] = "
                                           "'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad' "
                                           "Where [Name] = 'bob' And [PassWord] = '") +
                                   kPasswordDigest + "'");
}

// The name is placed between quotes in the SQL text, as the statements in the previous test show,
// so it has to be checked first: the quote in "o'neil" would end the literal early.
TEST_F(MemberTest, ChangePasswordRefusesABadNameOrAnEmptyPasswordBeforeAnySql) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"o'neil", "x"}, {"ab", "x"}, {"bob", ""}};
  for (const auto& [name, new_password] : cases) {
    SCOPED_TRACE(name);
    FakeRequest request;
    temp.Publish(request.application());
    StatementLog log;
    Member member;
    EXPECT_TRUE(Stops([&] { member.ChangePassword(Variant(name), Variant(new_password), Variant("password")); }));
    EXPECT_TRUE(log.statements.empty());
    EXPECT_NE(request.Body().find(kBack), std::string::npos);
    // For the two bad names only the alert's ending is checked; the empty password must also give
    // its own message.
    if (new_password.empty()) {
      EXPECT_NE(request.Body().find(std::string("请输入密码!") + kBack), std::string::npos);
    }
  }
  EXPECT_EQ(DigestOf("bob"), kPasswordDigest);
}

}  // namespace
}  // namespace qv
