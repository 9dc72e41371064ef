// Seller (COM name "Seller"): the sales staff in the table Seller. Its writes clear the job order
// lookup cache so that the order pages offer the change at once.
#pragma once
#include "parties/staff.h"

namespace qv {

class Seller : public StaffRecord {
 public:
  Variant Arr_Seller;      // the row ShowSeller loaded
  Variant Arr_SellerList;  // the page SellerList loaded

  void Seller_ID(const Variant& v);
  const Variant& Seller_ID() const { return id_; }
  void Seller_Name(const Variant& v);
  const Variant& Seller_Name() const { return name_; }
  void Seller_Tel(const Variant& v);
  const Variant& Seller_Tel() const { return tel_; }
  void Seller_Mobile(const Variant& v);
  const Variant& Seller_Mobile() const { return mobile_; }
  void Seller_Remark(const Variant& v);
  const Variant& Seller_Remark() const { return remark_; }

  void AddSeller();
  void DelSeller();
  void ModifiSeller();
  void ShowSeller();
  void SellerList();
};

}  // namespace qv
