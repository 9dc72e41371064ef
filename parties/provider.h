// Provider (COM name "Provider"): the suppliers in the table Provider_Main, whom purchases name. Its
// remark is stored HTML-encoded and tested in that form; its delete runs the procedure Provider_Del.
#pragma once
#include "frame/entity.h"

namespace qv {

class Provider : public Entity {
 public:
  Variant Arr_ProviderList;  // the page ProviderList loaded

  void Provider_Id(const Variant& v);
  const Variant& Provider_Id() const { return id_; }
  void Provider_Name(const Variant& v);
  const Variant& Provider_Name() const { return name_; }
  void Provider_Address(const Variant& v);
  const Variant& Provider_Address() const { return address_; }
  void Provider_Tel(const Variant& v);
  const Variant& Provider_Tel() const { return tel_; }
  void Provider_Fax(const Variant& v);
  const Variant& Provider_Fax() const { return fax_; }
  void Provider_Mobile(const Variant& v);
  const Variant& Provider_Mobile() const { return mobile_; }
  void Provider_Remark(const Variant& v);
  const Variant& Provider_Remark() const { return remark_; }

  void ProviderList();
  void AddProvider();
  void DelProvider();
  void ShowProvider();
  void ModifiProvider();

 private:
  CountCheck Existence() const;
  Variant id_, name_, address_, tel_, fax_, mobile_, remark_;
};

}  // namespace qv
