#pragma once
// The author window QKRCP_NM: the authors whose recipes the current recipe
// file holds, from its header lines. Read-only, not modal.

#include <string>

class QWidget;

namespace radovaru {

// Opens the window over parent for the recipe file at localPath.
QWidget* openAuthorWindow(QWidget* parent, const std::string& localPath);

} // namespace radovaru
