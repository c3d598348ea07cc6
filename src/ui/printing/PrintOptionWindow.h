#pragma once
// The print-option window RURIRODO: paper size, positions, fonts, colours and
// decorations of the printed pages, edited on the program-wide PrintSettings.

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace radovaru {

// Shows RURIRODO modally over parent.
void showPrintOptions(QWidget* parent);

class PrintOptionWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintOptionWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeOverParent();
    void fillLists();
    void refresh();
    void showStoredSwitches();

    void paperClicked(int position);
    void fontClicked(int row);
    void sizeClicked(int row);
    void colorClicked(int n);
    void shadeClicked();
    void save();
    // The four number fields, or false after naming the first that is no number.
    bool readNumbers(int (&values)[4]);

    bool applySampleFont(int row, const QString& family);
    void applySampleSize(int row, double points);
    void applySampleColor(int n, int colorIndex);
    void showShade(const QColor& shade);

    bool loading_ = false;
    bool activated_ = false;

    QComboBox* Cmb_Yousi = nullptr;
    QLineEdit* Txt_y_head = nullptr;
    QLineEdit* Txt_y_data = nullptr;
    QLineEdit* Txt_x = nullptr;
    QLineEdit* Txt_Yohaku = nullptr;
    std::array<QComboBox*, 4> Cmb_Font{};   // 1..3
    std::array<QComboBox*, 4> Cmb_size{};   // 1..3
    std::array<QComboBox*, 4> Cmb_Color{};  // 0..3
    QComboBox* Cmb_Color_amikake = nullptr;
    QComboBox* Cmb_TitleType = nullptr;
    QComboBox* Cmb_linetype = nullptr;
    QComboBox* cmb_daisi = nullptr;
    QComboBox* Cmb_daisi_Color = nullptr;
    QCheckBox* Chk_kiritori_color = nullptr;
    QCheckBox* chk_anaake = nullptr;
    QCheckBox* Chk_foot_Down = nullptr;
    QCheckBox* Chk_imekana = nullptr;
    QLineEdit* Txt_ID = nullptr;
    QPushButton* Cmd_settei = nullptr;

    std::array<QLabel*, 4> sample_{};  // 1: title, 2: contents, 3: sub-heading
    QFrame* lineSample_ = nullptr;
    QLabel* shadeSample_ = nullptr;
};

} // namespace radovaru
