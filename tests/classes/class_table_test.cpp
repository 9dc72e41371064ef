// The class table: every ProgID of the component creates an object of its own class and carries its
// fixed class and interface identifiers, names match without regard to case, and the registration
// exports take the classes out and put them back.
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

// Compares a fixed table of names, type checks and identifiers with what the shared ClassFactory
// reports through Find and builds through Create. The fixture publishes a temporary database to a
// fake request's application before each test body runs. The first test walks the whole table,
// while the other two use a few names directly. The last test switches off creation in the factory
// that all the tests share, so it has to switch it on again before it ends.
struct ClassCase {
  // The part after the "Quelvintorad." prefix, which the first test adds.
  const char* com_name;
  // std::function hides the class being tested for, so rows for unrelated classes fit in one
  // vector.
  std::function<bool(const ObjectRef&)> is_its_class;
  const char* class_id;  // fixed from build to build: registered hosts find the classes by them
  const char* interface_id;
};

// The check also accepts a class derived from T, and a null object gives false.
template <class T>
std::function<bool(const ObjectRef&)> Is() {
  return [](const ObjectRef& object) { return std::dynamic_pointer_cast<T>(object) != nullptr; };
}

// In each row the two identifiers differ in one digit, 7F80 for the class and 7F81 for the
// interface. The last two digits count the rows in hexadecimal, so Seller, the 15th, ends in 0F
// and the next row in 10.
const std::vector<ClassCase> kClasses = {
    {"Kernel", Is<Kernel>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800101}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810101}"},
    {"Sha256", Is<Sha256>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800102}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810102}"},
    {"MD5", Is<MD5>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800103}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810103}"},
    {"Login", Is<Login>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800104}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810104}"},
    {"Fun", Is<Fun>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800105}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810105}"},
    {"DataBase", Is<DataBase>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800106}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810106}"},
    {"Client", Is<Client>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800107}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810107}"},
    {"Vendition", Is<Vendition>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800108}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810108}"},
    {"Finance", Is<Finance>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800109}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810109}"},
    {"JobOrder", Is<JobOrder>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010A}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010A}"},
    {"Maintenance", Is<Maintenance>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010B}",
     "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010B}"},
    {"Product", Is<Product>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010C}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010C}"},
    {"Provider", Is<Provider>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010D}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010D}"},
    {"Purchase", Is<Purchase>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010E}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010E}"},
    {"Seller", Is<Seller>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010F}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010F}"},
    {"interface", Is<InterFace>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800110}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810110}"},
    {"Member", Is<Member>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800111}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810111}"},
    {"Prepare", Is<Prepare>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800112}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810112}"},
    {"Base64", Is<Base64>(), "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800113}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810113}"},
};

class ClassTable : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so both the application and the database
  // exist here.
  ClassTable() { temp.Publish(fake.application()); }
  // Declared before temp, so it is destroyed after it, and the application outlives the database
  // published to it.
  FakeRequest fake;
  TempDatabase temp;
};

TEST_F(ClassTable, EachProgIDCreatesItsOwnClassWithItsFixedIdentifiers) {
  std::vector<std::string> class_ids;
  for (const ClassCase& c : kClasses) {
    const std::string prog_id = std::string("Quelvintorad.") + c.com_name;
    const ClassInfo* info = ClassFactory::Instance().Find(prog_id);
    // An ASSERT, because the lines below dereference info.
    ASSERT_NE(info, nullptr) << prog_id;
    EXPECT_EQ(info->threading_model, "Apartment");
    EXPECT_EQ(info->class_id, c.class_id) << prog_id;
    EXPECT_EQ(info->interface_id, c.interface_id) << prog_id;
    class_ids.push_back(info->class_id);
    EXPECT_TRUE(c.is_its_class(ClassFactory::Instance().Create(prog_id))) << prog_id;
  }
  // adjacent_find only compares neighbours, so equal identifiers must first be sorted next to each
  // other. Reaching the end means that no two classes share one, which the row-by-row comparison
  // would miss if the table itself held a duplicate.
  std::sort(class_ids.begin(), class_ids.end());
  EXPECT_EQ(std::adjacent_find(class_ids.begin(), class_ids.end()), class_ids.end());
}

TEST_F(ClassTable, ProgIDsMatchWithoutRegardToCaseAndAnUnknownOneFails) {
  EXPECT_TRUE(std::dynamic_pointer_cast<Fun>(ClassFactory::Instance().Create("QUELVINTORAD.fun")));
  // The table spells this name with a small "i".
  EXPECT_TRUE(std::dynamic_pointer_cast<InterFace>(ClassFactory::Instance().Create("Quelvintorad.Interface")));
  // Create reports an unknown name by throwing, not by returning an empty object.
  EXPECT_THROW(ClassFactory::Instance().Create("Quelvintorad.Nothing"), PlatformError);
}

TEST_F(ClassTable, UnregisteringTakesTheClassesOutUntilTheyAreRegisteredAgain) {
  EXPECT_EQ(DllUnregisterServer(), 0);
  EXPECT_THROW(ClassFactory::Instance().Create("Quelvintorad.Client"), PlatformError);
  // An entry from Find therefore does not prove that Create will succeed.
  EXPECT_NE(ClassFactory::Instance().Find("Quelvintorad.Client"), nullptr);  // still listed
  // Later tests in the same process need the classes back. The checks above are EXPECTs, so this
  // call still runs when one of them fails.
  EXPECT_EQ(DllRegisterServer(), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<Client>(ClassFactory::Instance().Create("Quelvintorad.Client")));
}

}  // namespace
}  // namespace qv
