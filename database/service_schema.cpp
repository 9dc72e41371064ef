// The tables and views of the service job orders. Order_Service holds one row per order, Order_Product
// the product of each order (linked by OrderId; rows made by Order_Insert). The view OrderList is read
// by position (the list and show pages), so its column order is fixed. It reads the parties, the
// product and the maintenance man through correlated subqueries: a deleted party never hides an order
// (its columns read NULL, as a LEFT JOIN gives), and a count or a filter on the order's own columns
// never pays for the names it does not read. An order has one product row (the first one counts).
// OrderList_Rows gives the same rows and columns through joins on the parties' keys and the first
// product row, which is cheaper when every column of a few rows is read: a list's page reads its rows
// through it once its ids are found on OrderList (platform/ado_page_rows.h). The product's name and sort
// come from the first product row whose product still exists: in the row view that product's row
// when it exists (nearly always), else the list view's subquery.
// Order_Number and Seller_Success feed the statistics page: one row per man, type and dispatch day,
// and one row per seller and day of either sales or repair orders (each row carries one of its two
// dates), with day-only dates so that a date-only end bound includes its whole day. Seller_Success
// joins its two kinds of rows from views of their own, so that a period of either date can be asked
// of each kind apart (service_statement_forms.cpp).
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kServiceSchema = R"sql(
CREATE TABLE IF NOT EXISTS [Order_Service] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ClientId] INTEGER NOT NULL,
  [SellerId] INTEGER NOT NULL,
  [Type] TINYINT NOT NULL,
  [State] TINYINT NOT NULL,
  [Reflect] VARCHAR(300) NOT NULL DEFAULT '',
  [VenditionCoding] VARCHAR(20) NOT NULL DEFAULT '0' COLLATE NOCASE,
  [Date_Install] DATETIME,
  [Date_Sell] DATETIME,
  [Date_Order] DATETIME NOT NULL,
  [Date_Appeal] DATETIME,
  [Date_Contact] DATETIME,
  [MaintenanceMan] INTEGER,
  [Date_Expedite] DATETIME,
  [FailCodeId] INTEGER,
  [MaintainCodeID] INTEGER,
  [Date_ServiceState] DATETIME,
  [Date_ServiceEnd] DATETIME,
  [Content_CarryOver] VARCHAR(500) NOT NULL DEFAULT '',
  [Date_CarryOver] DATETIME,
  [Opinion] VARCHAR(500) NOT NULL DEFAULT '',
  [Remark] TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Order_Service_VenditionCoding] ON [Order_Service] ([VenditionCoding]);
CREATE INDEX IF NOT EXISTS [Order_Service_MaintenanceMan] ON [Order_Service] ([MaintenanceMan]);

CREATE TABLE IF NOT EXISTS [Order_Product] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [OrderId] INTEGER NOT NULL,
  [ProductId] INTEGER NOT NULL,
  [ProductSerialNum] VARCHAR(100) NOT NULL DEFAULT '' COLLATE NOCASE,
  [OrderCustomInfo] VARCHAR(1024) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Order_Product_OrderId] ON [Order_Product] ([OrderId]);

CREATE VIEW IF NOT EXISTS [OrderList] AS
SELECT o.[Id] AS [Id],
       CASE o.[State] WHEN 0 THEN '新工单' WHEN 1 THEN '已联系用户' WHEN 2 THEN '已人力调配'
                      WHEN 3 THEN '已结单' ELSE '' END AS [StateName],
       CASE o.[Type] WHEN 1 THEN '安装' WHEN 2 THEN '维修' WHEN 3 THEN '送机' WHEN 4 THEN '咨询'
                     ELSE '' END AS [TypeName],
       (SELECT op.[OrderCustomInfo] FROM [Order_Product] op WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1)
         AS [OrderCustomInfo],
       o.[Reflect] AS [Reflect], o.[ClientId] AS [ClientId],
       (SELECT c.[Name] FROM [Client_Main] c WHERE c.[Id] = o.[ClientId]) AS [ClientName],
       (SELECT c.[Tel] FROM [Client_Main] c WHERE c.[Id] = o.[ClientId]) AS [ClientTel],
       (SELECT c.[Address] FROM [Client_Main] c WHERE c.[Id] = o.[ClientId]) AS [ClientAddress],
       o.[VenditionCoding] AS [VenditionCoding],
       (SELECT p.[Name] FROM [Order_Product] op JOIN [Product_Product] p ON p.[Id] = op.[ProductId]
        WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1) AS [ProductName],
       (SELECT op.[ProductId] FROM [Order_Product] op WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1)
         AS [Product_Id],
       (SELECT p.[SortId] FROM [Order_Product] op JOIN [Product_Product] p ON p.[Id] = op.[ProductId]
        WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1) AS [ProductSortId],
       (SELECT s.[Name] FROM [Seller] s WHERE s.[Id] = o.[SellerId]) AS [SellerName],
       (SELECT s.[Tel] FROM [Seller] s WHERE s.[Id] = o.[SellerId]) AS [SellerTel],
       o.[MaintenanceMan] AS [MaintenanceMan],
       (SELECT m.[Name] FROM [MaintenanceMan] m WHERE m.[Id] = o.[MaintenanceMan]) AS [ManName],
       (SELECT m.[Tel] FROM [MaintenanceMan] m WHERE m.[Id] = o.[MaintenanceMan]) AS [ManTel],
       (SELECT m.[Mobile] FROM [MaintenanceMan] m WHERE m.[Id] = o.[MaintenanceMan]) AS [ManMobile],
       (SELECT op.[ProductSerialNum] FROM [Order_Product] op WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1)
         AS [ProductSerialNum],
       o.[Date_Sell] AS [Date_Sell],
       o.[SellerId] AS [SellerId], o.[Date_Install] AS [Date_Install], o.[Date_Order] AS [Date_Order],
       o.[Date_Appeal] AS [Date_Appeal], o.[Date_Contact] AS [Date_Contact],
       o.[Date_Expedite] AS [Date_Expedite], o.[Date_ServiceState] AS [Date_ServiceState],
       o.[Date_ServiceEnd] AS [Date_ServiceEnd], o.[FailCodeId] AS [FailCodeId],
       o.[MaintainCodeID] AS [MaintainCodeID], o.[Date_CarryOver] AS [Date_CarryOver],
       o.[Content_CarryOver] AS [Content_CarryOver], o.[Remark] AS [Remark], o.[Type] AS [Type],
       o.[Opinion] AS [Opinion], o.[State] AS [State],
       (SELECT op.[ID] FROM [Order_Product] op WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1)
         AS [Order_ProductID]
FROM [Order_Service] o;

CREATE VIEW IF NOT EXISTS [OrderList_Rows] AS
SELECT o.[Id] AS [Id],
       CASE o.[State] WHEN 0 THEN '新工单' WHEN 1 THEN '已联系用户' WHEN 2 THEN '已人力调配'
                      WHEN 3 THEN '已结单' ELSE '' END AS [StateName],
       CASE o.[Type] WHEN 1 THEN '安装' WHEN 2 THEN '维修' WHEN 3 THEN '送机' WHEN 4 THEN '咨询'
                     ELSE '' END AS [TypeName],
       op.[OrderCustomInfo] AS [OrderCustomInfo],
       o.[Reflect] AS [Reflect], o.[ClientId] AS [ClientId],
       c.[Name] AS [ClientName], c.[Tel] AS [ClientTel], c.[Address] AS [ClientAddress],
       o.[VenditionCoding] AS [VenditionCoding],
       CASE WHEN p.[Id] IS NOT NULL OR op.[ID] IS NULL THEN p.[Name] ELSE
         (SELECT p.[Name] FROM [Order_Product] op JOIN [Product_Product] p ON p.[Id] = op.[ProductId]
          WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1) END AS [ProductName],
       op.[ProductId] AS [Product_Id],
       CASE WHEN p.[Id] IS NOT NULL OR op.[ID] IS NULL THEN p.[SortId] ELSE
         (SELECT p.[SortId] FROM [Order_Product] op JOIN [Product_Product] p ON p.[Id] = op.[ProductId]
          WHERE op.[OrderId] = o.[Id] ORDER BY op.[ID] LIMIT 1) END AS [ProductSortId],
       s.[Name] AS [SellerName], s.[Tel] AS [SellerTel],
       o.[MaintenanceMan] AS [MaintenanceMan],
       m.[Name] AS [ManName], m.[Tel] AS [ManTel], m.[Mobile] AS [ManMobile],
       op.[ProductSerialNum] AS [ProductSerialNum],
       o.[Date_Sell] AS [Date_Sell],
       o.[SellerId] AS [SellerId], o.[Date_Install] AS [Date_Install], o.[Date_Order] AS [Date_Order],
       o.[Date_Appeal] AS [Date_Appeal], o.[Date_Contact] AS [Date_Contact],
       o.[Date_Expedite] AS [Date_Expedite], o.[Date_ServiceState] AS [Date_ServiceState],
       o.[Date_ServiceEnd] AS [Date_ServiceEnd], o.[FailCodeId] AS [FailCodeId],
       o.[MaintainCodeID] AS [MaintainCodeID], o.[Date_CarryOver] AS [Date_CarryOver],
       o.[Content_CarryOver] AS [Content_CarryOver], o.[Remark] AS [Remark], o.[Type] AS [Type],
       o.[Opinion] AS [Opinion], o.[State] AS [State],
       op.[ID] AS [Order_ProductID]
FROM [Order_Service] o
LEFT JOIN [Order_Product] op
  ON op.[ID] = (SELECT f.[ID] FROM [Order_Product] f WHERE f.[OrderId] = o.[Id] ORDER BY f.[ID] LIMIT 1)
LEFT JOIN [Product_Product] p ON p.[Id] = op.[ProductId]
LEFT JOIN [Client_Main] c ON c.[Id] = o.[ClientId]
LEFT JOIN [Seller] s ON s.[Id] = o.[SellerId]
LEFT JOIN [MaintenanceMan] m ON m.[Id] = o.[MaintenanceMan];

CREATE VIEW IF NOT EXISTS [Order_Number] AS
SELECT o.[MaintenanceMan] AS [ManId], m.[Name] AS [ManName], o.[Type] AS [Type], COUNT(*) AS [OrderNum],
       date(o.[Date_Expedite]) AS [OrderDAte]
FROM [Order_Service] o
JOIN [MaintenanceMan] m ON m.[Id] = o.[MaintenanceMan]
WHERE o.[Date_Expedite] IS NOT NULL
GROUP BY o.[MaintenanceMan], m.[Name], o.[Type], date(o.[Date_Expedite]);

CREATE VIEW IF NOT EXISTS [Seller_Sales_Day] AS
SELECT v.[SellerId] AS [SellerId], s.[Name] AS [SellerName], SUM(vp.[Number]) AS [SellNum],
       date(v.[AddDate]) AS [Day], 0 AS [RepairNum], date(v.[AddDate]) AS [Sdate], NULL AS [Mdate]
FROM [Finance_Vendition_Order] v
JOIN [Vendition_Product] vp ON vp.[OrderId] = v.[Id]
LEFT JOIN [Seller] s ON s.[Id] = v.[SellerId]
GROUP BY v.[SellerId], s.[Name], date(v.[AddDate]);

CREATE VIEW IF NOT EXISTS [Seller_Repair_Day] AS
SELECT o.[SellerId] AS [SellerId], s.[Name] AS [SellerName], 0 AS [SellNum], date(o.[Date_Order]) AS [Day],
       COUNT(*) AS [RepairNum], NULL AS [Sdate], date(o.[Date_Order]) AS [Mdate]
FROM [Order_Service] o
LEFT JOIN [Seller] s ON s.[Id] = o.[SellerId]
WHERE o.[Type] = 2
GROUP BY o.[SellerId], s.[Name], date(o.[Date_Order]);

CREATE VIEW IF NOT EXISTS [Seller_Success] AS
SELECT * FROM [Seller_Sales_Day]
UNION ALL
SELECT * FROM [Seller_Repair_Day];
)sql";

}  // namespace qv::database
