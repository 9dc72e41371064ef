// Client (COM name "Client"): the firm's customers in the table Client_Main. Its properties test the
// posted values, its operations add, delete, change, show and list clients; every client write clears
// all application values, so the job order lookup cache reloads the clients.
#pragma once
#include "frame/entity.h"

namespace qv {

class Client : public Entity {
 public:
  Variant Arr_Client;      // the row ShowClient loaded
  Variant Arr_ClientList;  // the page List loaded

  void Client_Id(const Variant& v);
  const Variant& Client_Id() const { return id_; }
  void Client_SellerId(const Variant& v);
  const Variant& Client_SellerId() const { return seller_id_; }
  void Client_MMId(const Variant& v);
  const Variant& Client_MMId() const { return mm_id_; }
  void Client_Name(const Variant& v);
  const Variant& Client_Name() const { return name_; }
  void Client_Address(const Variant& v);
  const Variant& Client_Address() const { return address_; }
  void Client_Tel(const Variant& v);
  const Variant& Client_Tel() const { return tel_; }
  void Client_Fax(const Variant& v);
  const Variant& Client_Fax() const { return fax_; }
  void Client_Mobile(const Variant& v);
  const Variant& Client_Mobile() const { return mobile_; }

  void AddClient();
  void DelClient();
  void ModifiClient();
  void ShowClient();
  // One page of the clients matching StrWhere (a condition without "Where"; empty for all).
  void List(const Variant& StrWhere = Variant(""));

 private:
  CountCheck Existence() const;
  Variant id_, seller_id_, mm_id_, name_, address_, tel_, fax_, mobile_;
};

}  // namespace qv
