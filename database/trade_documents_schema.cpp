// The tables and views of sales and transfers. The views are read by column position, so their column
// order is fixed; they read the names of parties and stocks through correlated subqueries, so that a
// deleted seller or stock never hides a document (its name then reads empty) and a count of the
// documents never looks the names up. Document numbers are compared without regard to case
// (a job order finds its sale by number); the product rows are found by their document's id.
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kTradeDocumentsSchema = R"sql(
CREATE TABLE IF NOT EXISTS [Finance_Vendition_Order] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Coding] VARCHAR(20) NOT NULL COLLATE NOCASE,
  [SellerId] INTEGER NOT NULL,
  [StockId] INTEGER NOT NULL,
  [ClientName] VARCHAR(300) NOT NULL DEFAULT '',
  [Total] MONEY NOT NULL DEFAULT 0,
  [State] TINYINT NOT NULL,
  [PayMode] TINYINT NOT NULL,
  [AddDate] DATETIME NOT NULL,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Finance_Vendition_Order_Coding] ON [Finance_Vendition_Order] ([Coding]);

CREATE TABLE IF NOT EXISTS [Vendition_Product] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [OrderId] INTEGER NOT NULL,
  [ProductName] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Number] INTEGER NOT NULL,
  [Price] MONEY NOT NULL,
  [Total] MONEY NOT NULL,
  [StockId] INTEGER NOT NULL,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Vendition_Product_OrderId] ON [Vendition_Product] ([OrderId]);

CREATE VIEW IF NOT EXISTS [Vendition_Order] AS
SELECT v.[Id] AS [Id], v.[Coding] AS [Coding],
       (SELECT s.[Name] FROM [Seller] s WHERE s.[Id] = v.[SellerId]) AS [SellerName],
       (SELECT k.[Name] FROM [Finance_Stock_Name] k WHERE k.[Id] = v.[StockId]) AS [StockName],
       v.[ClientName] AS [ClientName], v.[Total] AS [Total],
       CASE v.[State] WHEN 1 THEN '已付款' ELSE '未付款' END AS [StateName],
       CASE v.[PayMode] WHEN 1 THEN '现金' WHEN 2 THEN '支票' ELSE '' END AS [PayModeName],
       v.[AddDate] AS [AddDate], v.[Remark] AS [Remark]
FROM [Finance_Vendition_Order] v;

CREATE TABLE IF NOT EXISTS [Finance_Prepare_Order] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Coding] VARCHAR(20) NOT NULL COLLATE NOCASE,
  [OutStockId] INTEGER NOT NULL,
  [InStockId] INTEGER NOT NULL,
  [AddDate] DATETIME NOT NULL,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS [PrepareProduct] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ProductName] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Number] INTEGER NOT NULL,
  [OrderId] INTEGER NOT NULL,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [PrepareProduct_OrderId] ON [PrepareProduct] ([OrderId]);

CREATE VIEW IF NOT EXISTS [PrepareShow] AS
SELECT p.[Id] AS [Id], p.[Coding] AS [Coding],
       (SELECT o.[Name] FROM [Finance_Stock_Name] o WHERE o.[Id] = p.[OutStockId]) AS [OutStockName],
       (SELECT i.[Name] FROM [Finance_Stock_Name] i WHERE i.[Id] = p.[InStockId]) AS [InStockName],
       p.[AddDate] AS [AddDate], p.[Remark] AS [Remark]
FROM [Finance_Prepare_Order] p;
)sql";

}  // namespace qv::database
