// InterFace (COM name "interface"): the page class. Its page members write the page head at once and
// leave the page body in Html, which the hosting page writes out. Each subsystem defines its own page
// members in its own source file.
#pragma once
#include <memory>
#include <string>

#include "frame/database.h"
#include "frame/fun.h"
#include "frame/global.h"
#include "frame/owned.h"

namespace qv {

// Parties (parties/).
class Client;
class Seller;
class Maintenance;
class Provider;
// Catalogue (catalogue/).
class Product;
// Stock and trade: sales and transfers (trade/).
class Vendition;
class Prepare;
// Service orders (service/).
class JobOrder;
// Stock and trade: stocks and purchases (trade/).
class Finance;
class Purchase;

class InterFace : public ContextReleasingObject {
 public:
  InterFace();  // takes the context, creates its DataBase and opens it

  std::string Html;

  // Sign-in and user pages (frame/user_pages.cpp).
  void Login_ShowWelcome();
  void User_List();
  void User_Add();
  void User_ChangePassword();

  // Parties: client, seller, maintenance man and provider pages (parties/*_pages.cpp).
  void Client_Add();
  void Client_Modifi();
  void Client_List(const Variant& StrWhere = Variant(""));
  void Seller_Add();
  void Seller_Modifi();
  void Seller_List();
  void MaintenanceMan_Add();
  void MaintenanceMan_Modifi();
  void MaintenanceMan_List();
  void Provider_Add();
  void Provider_Modifi();
  void Provider_List();

  // Catalogue: maintain code and fail code pages (catalogue/maintain_code_pages.cpp,
  // catalogue/fail_code_pages.cpp).
  void MaintainCode_Add();
  void MaintainCode_List();
  void MaintainCode_Modifi();
  void FailCode_Add();
  void FailCode_List();
  void FailCode_Modifi();

  // Catalogue: product sort and product pages (catalogue/product_sorts_pages.cpp,
  // catalogue/products_pages.cpp).
  void ProductSort_List();
  void ProductSort_Add();
  void ProductSort_Modifi();
  void Product_Add();
  void Product_Modifi();
  void Product_List();

  // Stock and trade: sale and transfer pages (trade/vendition_pages.cpp, trade/prepare_pages.cpp).
  void Vendition_Add();
  void Vendition_List();
  void Vendition_Show();
  void Prepare_Add();
  void Prepare_List();
  void Prepare_Show();

  // Stock and trade: stock, purchase and stock-on-hand pages (trade/stock_pages.cpp,
  // trade/purchase_pages.cpp, trade/product_stock_page.cpp).
  void Stock_Add();
  void Stock_Modifi();
  void Stock_List();
  void Purchase_Add();
  void Purchase_List();
  void Purchase_Show();
  // Reads its own Action ("QueryStock", "NotStock") and search keys from the request.
  void Show_ProductStock();

  // Service orders: the job order add, list and show pages and the statistics page
  // (service/job_order_pages_*.cpp, service/statistics_page.cpp).
  void JobOrder_Add();
  void JobOrder_List(const Variant& StrWhere = Variant(""));
  void JobOrder_ShowOrder();
  void Statistics();

 private:
  // Owned objects, created on first use and kept for the life of the page object.
  Fun& fun();
  DataBase& db() { return *db_; }
  std::shared_ptr<DataBase> db_;
  std::shared_ptr<Fun> fun_;

  // Parties' entity objects, owned by the party pages.
  std::shared_ptr<Client> client_;
  std::shared_ptr<Seller> seller_;
  std::shared_ptr<Maintenance> maintenance_;
  std::shared_ptr<Provider> provider_;

  // The catalogue's entity object, owned by the catalogue pages.
  std::shared_ptr<Product> product_;

  // The sale and transfer objects, owned by the sale and transfer pages.
  std::shared_ptr<Vendition> vendition_;
  std::shared_ptr<Prepare> prepare_;

  // The stock and purchase objects, owned by the stock and purchase pages.
  std::shared_ptr<Finance> finance_;
  std::shared_ptr<Purchase> purchase_;

  // The job order object of the order pages, created on first use (which loads the lookup cache).
  std::shared_ptr<JobOrder> job_order_;
};

}  // namespace qv
