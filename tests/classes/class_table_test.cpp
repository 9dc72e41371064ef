// The class table: every ProgID of the component creates an object of its own class, names match
// without regard to case, and the registration exports take the classes out and put them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/product.h"
#include "classes/class_table.h"
#include "frame/base64.h"
#include "frame/database.h"
#include "frame/fun.h"
#include "frame/interface.h"
#include "frame/kernel.h"
#include "frame/login.h"
#include "frame/md5.h"
#include "frame/member.h"
#include "frame/sha256.h"
#include "parties/client.h"
#include "parties/maintenance.h"
#include "parties/provider.h"
#include "parties/seller.h"
#include "service/job_order.h"
#include "tests/support/fake_request.h"
#include "trade/finance.h"
#include "trade/prepare.h"
#include "trade/purchase.h"
#include "trade/vendition.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::TempDatabase;

// Pairs a class name, without the "Quelvintorad." prefix, with a check on the created object. The
// check is a std::function so that rows for unrelated C++ types fit in one vector.
struct ClassCase {
  const char* com_name;
  std::function<bool(const ObjectRef&)> is_its_class;
};

// The cast gives null for an empty reference as well as for an object of another class, so both
// make the check false.
template <class T>
std::function<bool(const ObjectRef&)> Is() {
  return [](const ObjectRef& object) { return std::dynamic_pointer_cast<T>(object) != nullptr; };
}

// The test below walks this list and not the factory's own table, so a class is covered only once
// it has a row here.
const std::vector<ClassCase> kClasses = {
    {"Kernel", Is<Kernel>()},
    {"Sha256", Is<Sha256>()},
    {"MD5", Is<MD5>()},
    {"Login", Is<Login>()},
    {"Fun", Is<Fun>()},
    {"DataBase", Is<DataBase>()},
    {"Client", Is<Client>()},
    {"Vendition", Is<Vendition>()},
    {"Finance", Is<Finance>()},
    {"JobOrder", Is<JobOrder>()},
    {"Maintenance", Is<Maintenance>()},
    {"Product", Is<Product>()},
    {"Provider", Is<Provider>()},
    {"Purchase", Is<Purchase>()},
    {"Seller", Is<Seller>()},
    {"interface", Is<InterFace>()},
    {"Member", Is<Member>()},
    {"Prepare", Is<Prepare>()},
    {"Base64", Is<Base64>()},
};

class ClassTable : public ::testing::Test {
 protected:
  // Runs after both members are built, so the database is published to the fake application before
  // a test body creates its first object.
  ClassTable() { temp.Publish(fake.application()); }
  FakeRequest fake;
  TempDatabase temp;
};

TEST_F(ClassTable, EachProgIDCreatesItsOwnClassWithItsFixedIdentifiers) {
  std::vector<std::string> class_ids;
  for (const ClassCase& c : kClasses) {
    const std::string prog_id = std::string("Quelvintorad.") + c.com_name;
    const ClassInfo* info = ClassFactory::Instance().Find(prog_id);
    // Must be an ASSERT, since the next lines dereference info.
    ASSERT_NE(info, nullptr) << prog_id;
    EXPECT_EQ(info->threading_model, "Apartment");
    // 38 characters is a GUID in braces: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(info->class_id.size(), 38u);
    EXPECT_EQ(info->interface_id.size(), 38u);
    class_ids.push_back(info->class_id);
    EXPECT_TRUE(c.is_its_class(ClassFactory::Instance().Create(prog_id))) << prog_id;
  }
  // Sorting puts equal identifiers side by side, so adjacent_find reaching the end proves that no
  // two classes share one.
  std::sort(class_ids.begin(), class_ids.end());
  EXPECT_EQ(std::adjacent_find(class_ids.begin(), class_ids.end()), class_ids.end());
}

TEST_F(ClassTable, ProgIDsMatchWithoutRegardToCaseAndAnUnknownOneFails) {
  EXPECT_TRUE(std::dynamic_pointer_cast<Fun>(ClassFactory::Instance().Create("QUELVINTORAD.fun")));
  EXPECT_TRUE(std::dynamic_pointer_cast<InterFace>(ClassFactory::Instance().Create("Quelvintorad.Interface")));
  EXPECT_THROW(ClassFactory::Instance().Create("Quelvintorad.Nothing"), PlatformError);
}

// Registration outlasts a single call to Instance(), so the test has to register again before it
// ends. The checks in between are EXPECTs: a failed one still lets DllRegisterServer run.
TEST_F(ClassTable, UnregisteringTakesTheClassesOutUntilTheyAreRegisteredAgain) {
  EXPECT_EQ(DllUnregisterServer(), 0);
  EXPECT_THROW(ClassFactory::Instance().Create("Quelvintorad.Client"), PlatformError);
  EXPECT_NE(ClassFactory::Instance().Find("Quelvintorad.Client"), nullptr);  // still listed
  EXPECT_EQ(DllRegisterServer(), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<Client>(ClassFactory::Instance().Create("Quelvintorad.Client")));
}

}  // namespace
}  // namespace qv
