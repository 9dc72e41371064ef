// JobOrder (COM name "JobOrder"): the service job order. Its 24 properties test the posted values of
// a new order or of a processing step on assignment; its operations add an order through the
// procedure Order_Insert, list orders, save an order's base information and take the three
// processing steps (contact, dispatch, close). When created it takes the request context, opens its
// DataBase, loads the application-wide lookup cache when it is missing and copies its eight entries;
// the packed getters build the lookup texts the order pages hand to their scripts from those copies.
#pragma once
#include <cstdint>
#include <string>

#include "frame/entity.h"
#include "service/info_cache.h"

namespace qv {

class JobOrder : public Entity {
 public:
  JobOrder();

  // Service types (Types; Order_Service.Type; the option values of the type selects).
  static constexpr int JobType_Install = 1;   // 安装: needs a sales document number
  static constexpr int JobType_Repair = 2;    // 维修
  static constexpr int JobType_Delivery = 3;  // 送机: needs a sales document number
  static constexpr int JobType_Consult = 4;   // 咨询
  // States (State; Order_Service.State). A hosting page assigns JobState_New before AddJobOrder.
  static constexpr int JobState_New = 0;
  static constexpr int JobState_Contacted = 1;   // set by Submit_Contact
  static constexpr int JobState_Dispatched = 2;  // set by Submit_Expedite
  static constexpr int JobState_Closed = 3;      // set by Submit_Service

  // One page of the view OrderList (field, then row; Empty when no order matches), set by OrderList.
  Variant Arr_OrderList;
  // The object's own copies of the lookup cache, taken when it was created; a caller may replace
  // them, which changes what the packed getter of that copy returns.
  Variant Arr_ProductSort;          // Id, Name, SortId, Type of Product_Sort
  Variant Arr_SortConfig;           // Id, SortId, Order_Info, FailCode_Id, MaintainTerm of Product_SortConfig
  Variant Arr_Product_Info;         // Id, Name, SortId of Product_Product
  Variant Arr_Client_Info;          // Id, Name, SellerId, MaintenanceManId of Client_Main
  Variant Arr_Seller_Info;          // Id, Name of Seller
  Variant Arr_MaintenanceMan_Info;  // Id, Name of MaintenanceMan
  Variant Arr_FailCode_Info;        // Id, Name, Maintain_Id of FailCode
  Variant Arr_MaintainCode_Info;    // Id, Name of MaintainCode

  // FileNames (let only) comes from Entity.

  // The packed lookup texts, built afresh from the copies at every read: records joined by "@@",
  // their fields by "$" (Client_Info: the clients' names alone, joined by "|"); the empty text when
  // the copy holds no rows. Nothing is escaped.
  Variant Prduoct_Sort() const;        // Id$Name$SortId$Type
  Variant Product_SortConfig() const;  // Id$SortId$Order_Info$FailCode_Id$MaintainTerm
  Variant Product_Info() const;        // Id$Name$SortId
  Variant Client_Info() const;         // Name|Name|...
  Variant Seller_Info() const;         // Id$Name
  Variant MaintenanceMan_Info() const; // Id$Name
  Variant FailCode_Info() const;       // Id$Name$Maintain_Id
  Variant MaintainCode_Info() const;   // Id$Name

  // The validated properties. Each setter stores the value as given (Product_Remark: SQLIn-quoted)
  // and then tests it; the first test that fails alerts its message (back, or to FileNames for the
  // empty ids and choices) and stops the request. A property never assigned is Empty.
  // Read by AddJobOrder:
  void State(const Variant& v);
  const Variant& State() const { return state_; }
  void Client_Name(const Variant& v);
  const Variant& Client_Name() const { return client_name_; }
  void Reflect(const Variant& v);
  const Variant& Reflect() const { return reflect_; }
  void VenditionCoding(const Variant& v);
  const Variant& VenditionCoding() const { return vendition_coding_; }
  void CustomInfo(const Variant& v);  // also read by SaveBaseInfo
  const Variant& CustomInfo() const { return custom_info_; }
  void Seller_ID(const Variant& v);
  const Variant& Seller_ID() const { return seller_id_; }
  void Types(const Variant& v);
  const Variant& Types() const { return types_; }
  void Product_ID(const Variant& v);
  const Variant& Product_ID() const { return product_id_; }
  void Product_SerialNum(const Variant& v);
  const Variant& Product_SerialNum() const { return product_serial_num_; }
  void Date_Install(const Variant& v);
  const Variant& Date_Install() const { return date_install_; }
  void Date_Sell(const Variant& v);
  const Variant& Date_Sell() const { return date_sell_; }
  void Product_Remark(const Variant& v);
  const Variant& Product_Remark() const { return product_remark_; }
  // Read by no operation: the hosting page assigns them to have a step's posted values tested
  // before it passes them, converted, to the step.
  void Id(const Variant& v);
  const Variant& Id() const { return id_; }
  void Prdouct_SortId(const Variant& v);
  const Variant& Prdouct_SortId() const { return prdouct_sort_id_; }
  void MaintenanceManId(const Variant& v);
  const Variant& MaintenanceManId() const { return maintenance_man_id_; }
  void FailCodeId(const Variant& v);
  const Variant& FailCodeId() const { return fail_code_id_; }
  void MaintainCodeId(const Variant& v);
  const Variant& MaintainCodeId() const { return maintain_code_id_; }
  void Circs_CarryOver(const Variant& v);
  const Variant& Circs_CarryOver() const { return circs_carry_over_; }
  void Opinion(const Variant& v);
  const Variant& Opinion() const { return opinion_; }
  void Date_Start(const Variant& v);
  const Variant& Date_Start() const { return date_start_; }
  void Date_End(const Variant& v);
  const Variant& Date_End() const { return date_end_; }
  void Date_Last(const Variant& v);
  const Variant& Date_Last() const { return date_last_; }
  void Date_Contact(const Variant& v);
  const Variant& Date_Contact() const { return date_contact_; }
  void Date_CarryOver(const Variant& v);
  const Variant& Date_CarryOver() const { return date_carry_over_; }

  // Adds the order of the twelve properties above through the procedure Order_Insert and alerts its
  // verdict: success leads to FileNames, every refusal goes back. Types 1 and 3 need a document
  // number ("请填写销售单据编号"); the others pass "0". Always ends the request.
  void AddJobOrder();
  // One page of 20 rows of the view OrderList matching StrWhere (a condition without "Where", built
  // by the hosting page from fixed templates; empty for all), highest Id first, into Arr_OrderList;
  // the total goes to RecordCount.
  void OrderList(const Variant& StrWhere = Variant(""));
  // Saves the order's base information: the serial number and the CustomInfo property into the
  // order's own Order_Product row (Order_ProductID must belong to order Id), and the type,
  // carry-over, opinion and remark (stored HTML-encoded) into Order_Service. Returns to the hosting
  // page; an Id of no order alerts "工单不存在!" and goes back.
  void SaveBaseInfo(int32_t Id, const Variant& SerialNum, int32_t Order_ProductID, int32_t OrderType,
                    const Variant& Carryover, DateValue CarryoverDate, const Variant& Opinion,
                    const Variant& Remark);
  // The processing steps. Each sets its columns and its state on order Id, then alerts its message
  // ("已联系用户!", "已人力调配!", "已结单!") leading to "JobOrder.asp?Action=Modifi&Id=<Id>"; an Id of
  // no order alerts "工单不存在!" and goes back, changing nothing.
  void Submit_Contact(DateValue AppealDate, DateValue ContactDate, int32_t Id);
  void Submit_Expedite(int32_t MaintenanceMan, DateValue ExpediteDate, int32_t Id);
  void Submit_Service(int32_t FailCode, int32_t MaintainCode, DateValue ServeStateDate, DateValue ServeEndDate,
                      int32_t Id);

 private:
  // Runs the eight queries and stores them in the application (all of them, or none when one fails).
  void LoadInfoCache() { StoreInfoCache(CurrentApplication(), db()); }
  InfoCacheSlots InfoCacheCopies() {
    return {&Arr_ProductSort, &Arr_SortConfig,    &Arr_Product_Info,        &Arr_Client_Info,
            &Arr_Seller_Info, &Arr_FailCode_Info, &Arr_MaintenanceMan_Info, &Arr_MaintainCode_Info};
  }
  // Refuses with "工单不存在!" (back) when no order has this Id.
  void RefuseUnknownOrder(int32_t id);
  // The step's update, then its alert leading to the order's page.
  void RunStep(const std::string& update, int32_t id, const char* alert);

  Variant state_, client_name_, reflect_, vendition_coding_, custom_info_, seller_id_, types_, product_id_,
      product_serial_num_, date_install_, date_sell_, product_remark_;
  Variant id_, prdouct_sort_id_, maintenance_man_id_, fail_code_id_, maintain_code_id_, circs_carry_over_,
      opinion_, date_start_, date_end_, date_last_, date_contact_, date_carry_over_;
};

}  // namespace qv
