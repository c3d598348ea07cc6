#pragma once
#include <QWidget>
namespace radovaru {
// The recipe window QKPRNLST: list, editor and print controls.
class RecipeWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecipeWindow(QWidget* parent = nullptr);
};
// The author window QKRCP_NM (the header lines of the current recipe file).
void showAuthorWindow(QWidget* parent);
} // namespace radovaru
