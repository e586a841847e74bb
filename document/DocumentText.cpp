#include "document/DocumentText.h"

#include "document/WholeReplace.h"

#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> lines(const std::string& text) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.emplace_back(text.data() + from, at - from);
    out.emplace_back(text.data() + from, text.size() - from);
    return out;
}

} // namespace

std::string DocumentText(qed::TQedCustomEditor& editor) {
    std::string text;
    for (std::int32_t para = 1; para <= editor.ParaCount(); ++para) {
        if (para > 1) text += "\r\n";
        text += editor.GetPara(para);
    }
    return text;
}

qed::ErrorCode ReplaceDocumentText(qed::TQedCustomEditor& editor, const std::string& oldText,
                                   const std::string& newText) {
    if (oldText == newText) return qed::kOk;
    const std::vector<std::string_view> before = lines(oldText), after = lines(newText);
    const std::size_t nb = before.size(), na = after.size();
    // The lines alike at the start and at the end stay; at least one line of each text is
    // left in the middle, so the replaced range always starts and ends inside paragraphs.
    std::size_t head = 0;
    while (head + 1 < nb && head + 1 < na && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (head + tail + 1 < nb && head + tail + 1 < na &&
           before[nb - 1 - tail] == after[na - 1 - tail])
        ++tail;
    std::string middle;
    for (std::size_t k = head; k < na - tail; ++k) {
        if (k > head) middle += "\r\n";
        middle += after[k];
    }
    const auto last = std::int32_t(nb - tail);
    SelectParaRange(editor, {std::int32_t(head + 1), 1}, {last, editor.ParaLength(last) + 1});
    return ReplaceSelectionWhole(editor, middle);
}
