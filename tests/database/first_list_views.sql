-- The list views as the first version of the schema made them (names joined with LEFT JOIN): a
-- database made by that version holds these, and the upgrade at start must replace them.

CREATE VIEW [OrderList] AS
SELECT o.[Id] AS [Id],
       CASE o.[State] WHEN 0 THEN '新工单' WHEN 1 THEN '已联系用户' WHEN 2 THEN '已人力调配'
                      WHEN 3 THEN '已结单' ELSE '' END AS [StateName],
       CASE o.[Type] WHEN 1 THEN '安装' WHEN 2 THEN '维修' WHEN 3 THEN '送机' WHEN 4 THEN '咨询'
                     ELSE '' END AS [TypeName],
       op.[OrderCustomInfo] AS [OrderCustomInfo], o.[Reflect] AS [Reflect], o.[ClientId] AS [ClientId],
       c.[Name] AS [ClientName], c.[Tel] AS [ClientTel], c.[Address] AS [ClientAddress],
       o.[VenditionCoding] AS [VenditionCoding], p.[Name] AS [ProductName], op.[ProductId] AS [Product_Id],
       p.[SortId] AS [ProductSortId], s.[Name] AS [SellerName], s.[Tel] AS [SellerTel],
       o.[MaintenanceMan] AS [MaintenanceMan], m.[Name] AS [ManName], m.[Tel] AS [ManTel],
       m.[Mobile] AS [ManMobile], op.[ProductSerialNum] AS [ProductSerialNum], o.[Date_Sell] AS [Date_Sell],
       o.[SellerId] AS [SellerId], o.[Date_Install] AS [Date_Install], o.[Date_Order] AS [Date_Order],
       o.[Date_Appeal] AS [Date_Appeal], o.[Date_Contact] AS [Date_Contact],
       o.[Date_Expedite] AS [Date_Expedite], o.[Date_ServiceState] AS [Date_ServiceState],
       o.[Date_ServiceEnd] AS [Date_ServiceEnd], o.[FailCodeId] AS [FailCodeId],
       o.[MaintainCodeID] AS [MaintainCodeID], o.[Date_CarryOver] AS [Date_CarryOver],
       o.[Content_CarryOver] AS [Content_CarryOver], o.[Remark] AS [Remark], o.[Type] AS [Type],
       o.[Opinion] AS [Opinion], o.[State] AS [State], op.[ID] AS [Order_ProductID]
FROM [Order_Service] o
LEFT JOIN [Order_Product] op ON op.[OrderId] = o.[Id]
LEFT JOIN [Client_Main] c ON c.[Id] = o.[ClientId]
LEFT JOIN [Product_Product] p ON p.[Id] = op.[ProductId]
LEFT JOIN [Seller] s ON s.[Id] = o.[SellerId]
LEFT JOIN [MaintenanceMan] m ON m.[Id] = o.[MaintenanceMan];

CREATE VIEW [Stock_Product] AS
SELECT h.[Id] AS [Id], h.[ProductName] AS [ProductName], s.[Name] AS [StockName], h.[Number] AS [Number],
       h.[LastPrice] AS [LastPrice], h.[StockId] AS [StockId], h.[LastDate] AS [LastDate]
FROM [Stock_OnHand] h
LEFT JOIN [Finance_Stock_Name] s ON s.[Id] = h.[StockId];

CREATE VIEW [VIEW_PurchaseOrder] AS
SELECT o.[Id] AS [Id], o.[Coding] AS [Coding], s.[Name] AS [StockName], p.[Name] AS [ProviderName],
       o.[Total] AS [Total],
       CASE o.[PayMode] WHEN 1 THEN '现金' WHEN 2 THEN '支票' ELSE '' END AS [PayModeName],
       o.[OrderDate] AS [OrderDate], o.[Remark] AS [Remark]
FROM [Finance_Purchase_Order] o
LEFT JOIN [Finance_Stock_Name] s ON s.[Id] = o.[StockId]
LEFT JOIN [Provider_Main] p ON p.[Id] = o.[ProviderId];

CREATE VIEW [Vendition_Order] AS
SELECT v.[Id] AS [Id], v.[Coding] AS [Coding], s.[Name] AS [SellerName], k.[Name] AS [StockName],
       v.[ClientName] AS [ClientName], v.[Total] AS [Total],
       CASE v.[State] WHEN 1 THEN '已付款' ELSE '未付款' END AS [StateName],
       CASE v.[PayMode] WHEN 1 THEN '现金' WHEN 2 THEN '支票' ELSE '' END AS [PayModeName],
       v.[AddDate] AS [AddDate], v.[Remark] AS [Remark]
FROM [Finance_Vendition_Order] v
LEFT JOIN [Seller] s ON s.[Id] = v.[SellerId]
LEFT JOIN [Finance_Stock_Name] k ON k.[Id] = v.[StockId];

CREATE VIEW [PrepareShow] AS
SELECT p.[Id] AS [Id], p.[Coding] AS [Coding], o.[Name] AS [OutStockName], i.[Name] AS [InStockName],
       p.[AddDate] AS [AddDate], p.[Remark] AS [Remark]
FROM [Finance_Prepare_Order] p
LEFT JOIN [Finance_Stock_Name] o ON o.[Id] = p.[OutStockId]
LEFT JOIN [Finance_Stock_Name] i ON i.[Id] = p.[InStockId];
