#pragma once
// The photo-card window QKRCP_DP ("検索結果"): up to six recipes of the
// recipe list as cards (dish name and photograph, or dish name and
// ingredients), paging through List1 or showing a random choice. A click on
// a card selects that recipe in List1, shows it in the editor and closes.

#include "core/printing/RecipeCards.h"

#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace radovaru {

class RecipeCardGrid;

class RecipeCardsWindow : public QDialog {
    Q_OBJECT
public:
    // recipeWindow: the recipe window whose List1 the cards follow;
    // recipePath: the local path of its recipe file.
    RecipeCardsWindow(QWidget* recipeWindow, std::string recipePath);

    enum class Mode { Page = 0, Random = 1 };
    // Redraws the grid: the page at List1's current position, or a random choice.
    void redraw(Mode mode);

    // List positions of the cards shown, in cell order.
    const std::vector<int>& shownPositions() const { return shown_; }
    // Selects the recipe of the card under (x, y) of Pic1, as a mouse press does.
    void pressAt(QPoint pos);

    RecipeCardGrid* Pic1;
    // Hidden: the last photograph loaded for a card, for scripts that look at it.
    QLabel* Picture1;
    QPushButton* cmd_page_0;
    QPushButton* cmd_page_1;
    QPushButton* cmd_auto;
    QPushButton* cmd_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class RecipeCardGrid;
    void gridResized();
    int currentPosition() const;
    void setCurrentPosition(int position);
    void drawCard(QPainter& p, const QRectF& cell, const CardRecipe& card);

    QWidget* recipeWindow_;
    QListWidget* list_;
    std::string recipePath_;
    std::vector<int> shown_;
    bool busy_ = false;
    bool placed_ = false;
};

// Pic1: holds the drawn grid and reports presses.
class RecipeCardGrid : public QWidget {
    Q_OBJECT
public:
    explicit RecipeCardGrid(RecipeCardsWindow* owner);
    QImage image;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    RecipeCardsWindow* owner_;
};

} // namespace radovaru
