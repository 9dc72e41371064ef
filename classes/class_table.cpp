// The component's classes in the class factory, with their fixed class and interface identifiers, and
// the stand-ins of the registration exports. It sits above the areas: it creates the classes of all
// of them, so it links frame/ and the four area libraries.
#include "classes/class_table.h"

#include <mutex>
#include <string>
#include <vector>

#include "catalogue/product.h"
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
#include "platform/com.h"
#include "service/job_order.h"
#include "trade/finance.h"
#include "trade/prepare.h"
#include "trade/purchase.h"
#include "trade/vendition.h"

namespace qv {

namespace {
template <class T>
std::function<ObjectRef()> Creator() {
  // Each call makes a new object; building the table makes none. The static cast compiles only for
  // classes derived from Object, and the shared pointer still destroys the object as a T.
  return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
}

// The three texts are plain pointers, so they must outlive the row; the string literals used below
// do.
struct ComponentClass {
  const char* com_name;
  const char* class_id;
  const char* interface_id;
  std::function<ObjectRef()> create;
};

// In the order of the project. The identifiers never change from build to build. The digest method
// that COM names like its class (Sha256.Sha256, MD5.MD5) is the C++ member Digest.
std::vector<ComponentClass> ComponentClasses() {
  // A class and its interface share the same tail and differ in 80 against 81 before it, as
  // Product does with 80010C and 81010C. The tails count in hexadecimal, so 10F is followed by 110
  // and the next new class would take 114. COM clients may hold these identifiers, so add new
  // pairs and leave the existing ones alone. The first column forms the ProgID, which is why
  // InterFace is listed as "interface".
  return {
      {"Kernel", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800101}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810101}", Creator<Kernel>()},
      {"Sha256", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800102}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810102}", Creator<Sha256>()},
      {"MD5", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800103}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810103}", Creator<MD5>()},
      {"Login", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800104}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810104}", Creator<Login>()},
      {"Fun", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800105}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810105}", Creator<Fun>()},
      {"DataBase", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800106}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810106}", Creator<DataBase>()},
      {"Client", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800107}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810107}", Creator<Client>()},
      {"Vendition", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800108}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810108}", Creator<Vendition>()},
      {"Finance", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800109}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810109}", Creator<Finance>()},
      {"JobOrder", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010A}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010A}", Creator<JobOrder>()},
      {"Maintenance", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010B}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010B}", Creator<Maintenance>()},
      {"Product", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010C}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010C}", Creator<Product>()},
      {"Provider", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010D}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010D}", Creator<Provider>()},
      {"Purchase", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010E}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010E}", Creator<Purchase>()},
      {"Seller", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F80010F}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F81010F}", Creator<Seller>()},
      {"interface", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800110}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810110}", Creator<InterFace>()},
      {"Member", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800111}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810111}", Creator<Member>()},
      {"Prepare", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800112}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810112}", Creator<Prepare>()},
      {"Base64", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F800113}", "{6A1F3C01-2B4D-4E8A-9C11-5D2E7F810113}", Creator<Base64>()},
  };
}

// Read and written only while RegistrationMutex is held. As a local static it is set up on first
// use, whatever the order in which other files initialise their globals.
bool& Registered() {
  static bool registered = false;
  return registered;
}
std::mutex& RegistrationMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

// The lock is held for the whole run, so a second caller waits until the table is complete and
// then returns at the flag. The mutex is not recursive: nothing called from here may call back
// into the registration functions.
void RegisterComponentClasses() {
  std::lock_guard lock(RegistrationMutex());
  if (Registered()) return;
  RegisterPlatformClasses();
  for (const ComponentClass& c : ComponentClasses()) {
    ClassFactory::Instance().Register(
        {std::string("Quelvintorad.") + c.com_name, c.class_id, c.interface_id, "Apartment", c.create});
  }
  // Set last, so that an exception during registration leaves the flag false and the next call
  // starts over.
  Registered() = true;
}

// Takes no lock itself, because RegisterComponentClasses locks the same mutex and a second lock on
// one thread would deadlock. Zero is COM's S_OK, also returned when the classes were registered
// before.
long DllRegisterServer() {
  RegisterComponentClasses();
  return 0;
}

long DllUnregisterServer() {
  std::lock_guard lock(RegistrationMutex());
  for (const ComponentClass& c : ComponentClasses()) {
    // Registers each ProgID again with an empty interface identifier and an empty create function,
    // so the entry passed in can no longer make objects. The platform's own classes are not
    // touched.
    ClassFactory::Instance().Register({std::string("Quelvintorad.") + c.com_name, c.class_id, "", "Apartment", {}});
  }
  // Clearing the flag lets a later RegisterComponentClasses put the creators back; without it that
  // call would return at once.
  Registered() = false;
  return 0;
}

// The count belongs to Object, the common base, so one living object of any class derived from it
// keeps the answer false.
bool DllCanUnloadNow() { return Object::LiveCount() == 0; }

}  // namespace qv
