// Class activation: the per-thread request context, its filling and clearing, and Kernel's fields.
#include <gtest/gtest.h>

#include <thread>

#include "frame/database.h"
#include "frame/fun.h"
#include "frame/global.h"
#include "frame/kernel.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::Stops;

// Fun is destroyed at the end of its inner block, before the first comparison, so the references
// checked are those left behind after its release.
TEST(RequestContext, CreatingFunFillsTheSixReferencesAndKeepsThemOnItsRelease) {
  FakeRequest fake;
  { Fun fun; }
  const GlobalState& g = Global();
  EXPECT_EQ(g.ObjectContext, fake.context);
  EXPECT_EQ(g.Application, fake.context->application);
  EXPECT_EQ(g.Session, fake.context->session);
  EXPECT_EQ(g.Server, fake.context->server);
  EXPECT_EQ(g.Response, fake.context->response);
  EXPECT_EQ(g.Request, fake.context->request);
}

// The references belong to the thread and not to the object: releasing Kernel makes the older fun
// fail too, and creating again refills them, after which that same fun can write its alert.
TEST(RequestContext, ReleasingAClearingClassEmptiesTheThreadUntilTheNextCreation) {
  FakeRequest fake;
  Fun fun;
  { Kernel kernel; }
  EXPECT_FALSE(Global().Response);
  EXPECT_THROW(fun.CueBox("x", CueURL_Continue), PlatformError);
  Fun again;
  fun.CueBox("x", CueURL_Continue);
  EXPECT_NE(fake.Body().find("alert('x"), std::string::npos);
}

TEST(RequestContext, CreationOutsideARequestFails) {
  SetCurrentObjectContext(nullptr);
  EXPECT_THROW(Fun(), PlatformError);
}

TEST(RequestContext, EachThreadKeepsItsOwnCopy) {
  FakeRequest main_request;
  Fun fun;
  Global().PageNo = 7;
  std::shared_ptr<Response> seen_on_other_thread;
  int32_t page_on_other_thread = -1;
  std::thread other([&] {
    // Read before this thread has a request or an object, so it shows the starting value 0 and not
    // the 7 set on the main thread.
    page_on_other_thread = Global().PageNo;
    FakeRequest other_request;
    Fun other_fun;
    Global().PageNo = 3;
    seen_on_other_thread = Global().Response;
    other_fun.CueBox("other", CueURL_Continue);
  });
  // The join comes before the checks because the thread writes the captured variables without a
  // lock.
  other.join();
  EXPECT_EQ(page_on_other_thread, 0);
  EXPECT_EQ(Global().PageNo, 7);
  EXPECT_NE(seen_on_other_thread, main_request.context->response);
  EXPECT_EQ(Global().Response, main_request.context->response);
  EXPECT_EQ(main_request.Body(), "");
}

TEST(DataBaseCreation, OpensNothing) {
  FakeRequest fake;
  DataBase db;
  EXPECT_FALSE(db.Conn());
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsEmpty());
}

TEST(Kernel, AFieldCreatesItsObjectOnceAndASetReplacesIt) {
  FakeRequest fake;
  Kernel kernel;
  ObjectRef first = kernel.Get("Fun");
  // Stops on null, because two empty references would compare equal in the next check and hide a
  // field that creates nothing.
  ASSERT_TRUE(std::dynamic_pointer_cast<Fun>(first));
  EXPECT_EQ(kernel.Get("fun"), first);
  auto other = std::make_shared<Fun>();
  kernel.Set("Fun", other);
  EXPECT_EQ(kernel.Get("Fun"), other);
  EXPECT_TRUE(std::dynamic_pointer_cast<DataBase>(kernel.Get("DataBase")));
}

}  // namespace
}  // namespace qv
