#pragma once
// A combo box whose list is always open below its text field, as the kind of
// dish box of the keyword search window shows it. It stays a QComboBox, so
// code that fills and reads combo boxes by name treats it like any other.

#include <QComboBox>

class QListView;

namespace radovaru {

class SimpleComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SimpleComboBox(QWidget* parent = nullptr);

    // The open list (shares the combo box's model).
    QListView* listView() const { return list_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override {} // the list is always open

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int fieldHeight() const;
    QListView* list_;
};

} // namespace radovaru
