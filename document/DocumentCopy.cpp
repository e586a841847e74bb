/*
 * Writes the editor's paragraphs to a named file through qed::ReplaceFile, byte for byte. A UTF-8
 * byte-order mark goes first when the document's encoding info says it has one.
 */
#include "document/DocumentCopy.h"

#include "fileio/ReplaceFile.h"

void WriteDocumentCopy(qed::TQedCustomTextFileEditor& editor, const std::string& name) {
    const bool bom = editor.EncodingInfo().Bom;
    qed::TParaList& store = editor.Store();
    qed::ReplaceFile(name, [&](qed::TQedFileSink& out) {
        if (bom) out.Write("\xEF\xBB\xBF");
        const std::int32_t count = store.ParaCount();
        for (std::int32_t p = 1; p <= count; ++p) {
            const qed::TParaNode* n = store.GetPara(p);
            // An empty last paragraph is the empty line after the final line break, so the loop
            // stops without writing another CR LF.
            if (p == count && n->Length == 0) break;
            out.Write(n->chars(), std::size_t(n->Length));
            // A paragraph marked Continues runs straight into the next one, with no line break
            // written between them.
            if (!n->Continues) out.Write("\r\n");
        }
    });
}
