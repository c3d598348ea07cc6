#pragma once
class QWidget;
namespace radovaru {
// The print-option window RURIRODO, shown modally.
void showPrintOptions(QWidget* parent);
} // namespace radovaru
