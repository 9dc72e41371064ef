// The record page builders that the page class's record pages share: the page head, the add and
// change form table, and the list table with its change and delete links, no-record row and pager
// row. Stored and posted values are escaped for their place in the page; constants (labels, titles,
// addresses) are markup as given.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/fun.h"
#include "platform/row_array.h"
#include "platform/variant.h"

namespace qv {

// Header with "<system title> -- <section>", the stylesheet, no body attributes and caching off,
// then the common script.
void WriteRecordPageHead(Fun& fun, std::string_view section);

// Form controls. The value of an input and the text of a text area are escaped as HTML.
std::string TextInput(std::string_view name, const Variant& value, int size = 80);
std::string TextArea(std::string_view name, const Variant& text, std::string_view wrap = {});
// The red mark some forms write after a required field's control.
inline constexpr const char* kRequiredMark = "<font color=\"#FF0000\">*</font>";

struct FormField {
  std::string label;       // markup
  bool required = false;   // the label in red
  std::string control;     // markup of the control
};

struct RecordForm {
  std::string action;
  std::string name;        // the form's name and id
  std::string title;
  std::vector<FormField> rows;
  std::string submit;      // the submit button's value, as " 添 加 " or " 修 改 "
};

// The 770-wide table holding the form: the title row, one row per field, the submit row.
std::string FormTable(const RecordForm& form);

struct ListColumn {
  std::string header;  // markup
  int width = 0;       // 0: no width
};

// How a cell shows its column: as text (escaped), or as stored (remarks the class stores
// HTML-encoded).
enum class Shown { AsText, AsStored };

struct ListCell {
  int column;
  Shown shown = Shown::AsText;
  // When set, the cell holds this markup, built from the list array and the row's index, in place
  // of the column's value (the builder escapes what it takes from the row).
  std::function<std::string(const RowArray& rows, int row)> markup = {};
};

struct RecordList {
  std::string title;
  std::vector<ListColumn> columns;  // the header row; the last column holds the delete link
  int name_column = 1;              // the first cell, inside the change link, and the name in the confirm
  std::vector<ListCell> cells;      // the cells between the first and the delete cell
  std::string change_link;          // followed by the record's id (column 0)
  std::string delete_link;          // followed by the record's id
  std::string confirm_prefix;       // script text ahead of "确定要删除[" (empty for most lists)
  std::string no_record;
  std::string no_record_align = "center";  // the code lists stand theirs right, like the pager row
  std::string pager_base;
  int confirm_column = -1;          // the name in the confirm when it is not name_column's (-1)
};

// The 770-wide list table: title row, header row, one row per record of `rows` (the list array, or
// Empty), or the bold no-record row, then the pager row from the request's paging state.
std::string ListTable(Fun& fun, const RecordList& list, const Variant& rows);

// A pager base that keeps the list's search keys: `base` followed by "&key=value" for each key of
// the query string that holds a value, the value URL-encoded in code page 936.
std::string PagerBaseWithKeys(std::string_view base, const std::vector<std::string_view>& keys);

}  // namespace qv
