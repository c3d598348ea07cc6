#include "core/platform/Dialogs.h"

#include <QtGlobal>

namespace radovaru {

namespace {
Dialogs* g_dialogs = nullptr;
} // namespace

Dialogs& dialogs()
{
    // An entry point that forgot its dialogs must not answer questions by
    // itself (a silent Yes would confirm a deletion).
    if (!g_dialogs)
        qFatal("radovaru: no Dialogs installed");
    return *g_dialogs;
}

void setDialogs(Dialogs* d) { g_dialogs = d; }

std::string qtFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        if (!out.empty())
            out += ";;";
        std::string pattern = parts[i + 1];
        for (char& c : pattern)
            if (c == ';')
                c = ' ';
        // Descriptions usually show the pattern already: "ＣＳＶ (*.csv)".
        if (parts[i].find('(') != std::string::npos)
            out += parts[i].substr(0, parts[i].find('(')) + "(" + pattern + ")";
        else
            out += parts[i] + " (" + pattern + ")";
    }
    return out;
}

} // namespace radovaru
