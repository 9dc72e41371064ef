// A registered statement form runs in place of a statement only when the statement's shape is the
// registered one: its literals (quotes doubled inside) become the bound texts in order, while a quote
// inside a bracket name, a parameter of its own or an unterminated literal leaves the statement as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado_statement_forms.h"

namespace qv::ado {
namespace {

TEST(StatementFormTest, OnlyTheRegisteredShapeTakesTheFormWithItsLiteralsInOrder) {
  RegisterStatementForm("Select * From [Form_Test] Where [A] Between ? And ?", "SELECT ?1, ?2");
  RegisterStatementForm("Select * From [Form_Test's] Where [A] = ?", "SELECT ?1");
  struct Case {
    const char* statement;
    const char* runs;  // nullptr: runs as it is
    std::vector<std::string> literals;
  };
  const Case cases[] = {
      {"Select * From [Form_Test] Where [A] Between '2008-05-01' And '2008-05-31 23:59:59'", "SELECT ?1, ?2",
       {"2008-05-01", "2008-05-31 23:59:59"}},
      {"Select * From [Form_Test] Where [A] Between 'it''s' And ''", "SELECT ?1, ?2", {"it's", ""}},
      {"Select * From [Form_Test's] Where [A] = 'x'", "SELECT ?1", {"x"}},
      {"Select * From [Form_Test] Where [A] Between '1' And 2", nullptr, {}},
      {"Select * From [Form_Test] Where [A] Between ? And '2'", nullptr, {}},
      {"Select * From [Form_Test] Where [A] Between '1' And '2", nullptr, {}},
      {"select * from [Form_Test] where [A] between '1' and '2'", nullptr, {}},
      {"Select * From [Form_Test] Where [A] Between '1' And '2' Or 1", nullptr, {}},
      {"Select * From [Form_Test's] Where [A] = 'x' -- '", nullptr, {}},
  };
  for (const Case& c : cases) {
    const std::optional<BoundForm> form = StatementFormFor(sql_scan::Statement(c.statement));
    if (!c.runs) {
      EXPECT_FALSE(form.has_value()) << c.statement << " ran as " << form->text;
      continue;
    }
    ASSERT_TRUE(form.has_value()) << c.statement;
    EXPECT_EQ(form->text, c.runs) << c.statement;
    std::vector<std::string> literals;
    for (const Variant& literal : form->literals) literals.push_back(literal.Str());
    EXPECT_EQ(literals, c.literals) << c.statement;
  }
}

}  // namespace
}  // namespace qv::ado
