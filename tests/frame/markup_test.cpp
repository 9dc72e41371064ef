// The shared page fragments: what they escape and what they write as given.
#include "frame/markup.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/row_array.h"

namespace qv {
namespace {

TEST(Selects, EscapeStoredValuesAndWriteAttributesAsGiven) {
  // The array is addressed field first, then row: At(0, 1) and At(1, 1) are the value and the text
  // of the second option, not two fields of the first.
  auto rows = std::make_shared<RowArray>(2, 2);
  rows->At(0, 0) = Variant("1");
  rows->At(1, 0) = Variant("A&B \"仓\"");
  rows->At(0, 1) = Variant("2'><x");
  rows->At(1, 1) = Variant("</option><script>");
  EXPECT_EQ(RecordSelect("Stock", "请选择", Variant(std::shared_ptr<const RowArray>(rows))),
            "<select name=\"Stock\" id=\"Stock\"><option value=\"0\">请选择</option>"
            "<option value=\"1\">A&amp;B &quot;仓&quot;</option>"
            "<option value=\"2&#39;&gt;&lt;x\">&lt;/option&gt;&lt;script&gt;</option></select>");
  // An empty Variant instead of an array leaves the placeholder alone, so a page with no rows
  // still gets a complete select.
  EXPECT_EQ(RecordSelect("Stock", "请选择", Variant()),
            "<select name=\"Stock\" id=\"Stock\"><option value=\"0\">请选择</option></select>");
  // The third argument goes straight into the tag, so the caller supplies its leading space.
  EXPECT_EQ(Option("3", "送机", " selected"), "<option value=\"3\" selected>送机</option>");
}

TEST(Selects, PlaceholderHasItsHandlerOnlyWhenGiven) {
  EXPECT_EQ(PlaceholderSelect("Product", "请选择产品"),
            "<select name=\"Product\" id=\"Product\"><option value=\"0\">请选择产品</option></select>");
  // The handler's text becomes the onChange attribute; without it the attribute is absent, not
  // empty.
  EXPECT_EQ(PlaceholderSelect("BigSort", "请选择大类", "Sel_BigSort();"),
            "<select name=\"BigSort\" id=\"BigSort\" onChange=\"Sel_BigSort();\">"
            "<option value=\"0\">请选择大类</option></select>");
}

}  // namespace
}  // namespace qv
