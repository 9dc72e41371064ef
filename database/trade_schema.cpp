// The stocks, the stock on hand and the purchases. Column orders are fixed (rows and views are read by
// position). Stock names and codes are unique without regard to case: the class counts both before
// every write, and the unique indexes back the counts up when two requests write at once (the loser
// gets the database error text). The views read the names of stocks and providers through correlated
// subqueries, so that a deleted provider never hides a purchase (its name then reads empty) and a count
// of the rows never looks the names up.
//   Stock_OnHand: one row per product and stock, kept only by the trade procedures (trade_stock.h).
//   Stock_Product: the stock on hand as the pages read it, with the stock's name at position 2 and
//     its id at the unread position 5.
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kTradeSchema = R"sql(
CREATE TABLE IF NOT EXISTS [Finance_Stock_Name] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Coding] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Name] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS [Finance_Stock_Name_Coding] ON [Finance_Stock_Name] ([Coding]);
CREATE UNIQUE INDEX IF NOT EXISTS [Finance_Stock_Name_Name] ON [Finance_Stock_Name] ([Name]);

CREATE TABLE IF NOT EXISTS [Stock_OnHand] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ProductName] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [StockId] INTEGER NOT NULL,
  [Number] INTEGER NOT NULL CHECK ([Number] >= 0),
  [LastPrice] MONEY,
  [LastDate] DATETIME,
  UNIQUE ([ProductName], [StockId])
);
CREATE INDEX IF NOT EXISTS [Stock_OnHand_StockId] ON [Stock_OnHand] ([StockId]);

CREATE VIEW IF NOT EXISTS [Stock_Product] AS
SELECT h.[Id] AS [Id], h.[ProductName] AS [ProductName],
       (SELECT s.[Name] FROM [Finance_Stock_Name] s WHERE s.[Id] = h.[StockId]) AS [StockName], h.[Number] AS [Number],
       h.[LastPrice] AS [LastPrice], h.[StockId] AS [StockId], h.[LastDate] AS [LastDate]
FROM [Stock_OnHand] h;

CREATE TABLE IF NOT EXISTS [Finance_Purchase_Order] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Coding] VARCHAR(20) NOT NULL COLLATE NOCASE,
  [ProviderId] INTEGER NOT NULL,
  [StockId] INTEGER NOT NULL,
  [Total] MONEY NOT NULL,
  [PayMode] INTEGER NOT NULL,
  [OrderDate] DATETIME NOT NULL,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS [Finance_Purchase_Product] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ProductName] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Number] INTEGER NOT NULL,
  [Price] MONEY NOT NULL,
  [Total] MONEY NOT NULL,
  [OrderId] INTEGER NOT NULL,
  [Remark] VARCHAR(100) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Finance_Purchase_Product_OrderId] ON [Finance_Purchase_Product] ([OrderId]);

CREATE VIEW IF NOT EXISTS [VIEW_PurchaseOrder] AS
SELECT o.[Id] AS [Id], o.[Coding] AS [Coding],
       (SELECT s.[Name] FROM [Finance_Stock_Name] s WHERE s.[Id] = o.[StockId]) AS [StockName],
       (SELECT p.[Name] FROM [Provider_Main] p WHERE p.[Id] = o.[ProviderId]) AS [ProviderName],
       o.[Total] AS [Total],
       CASE o.[PayMode] WHEN 1 THEN '现金' WHEN 2 THEN '支票' ELSE '' END AS [PayModeName],
       o.[OrderDate] AS [OrderDate], o.[Remark] AS [Remark]
FROM [Finance_Purchase_Order] o;

CREATE VIEW IF NOT EXISTS [VIEW_PurchaseOrder_Product] AS
SELECT [Id], [ProductName], [Number], [Price], [Total], [OrderId], [Remark] FROM [Finance_Purchase_Product];
)sql";

}  // namespace qv::database
