// Kernel: a facade with one object field per class of the component (but the digest classes and
// Base64). A field that holds nothing creates an object of its class when read.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/com.h"

namespace qv {

class Kernel : public Object {
 public:
  Kernel();   // takes the request context
  ~Kernel() override;  // clears it

  // The fields in order: Client, DataBase, Finance, interface, JobOrder, Maintenance, Product,
  // Provider, Purchase, Seller, Vendition, Login, Member, Fun, Prepare. Get by COM name (any case);
  // a field that holds nothing creates its object through the class factory.
  ObjectRef Get(std::string_view field);
  void Set(std::string_view field, ObjectRef object);

  static const std::vector<std::string>& FieldNames();

 private:
  std::vector<ObjectRef> fields_;
};

}  // namespace qv
