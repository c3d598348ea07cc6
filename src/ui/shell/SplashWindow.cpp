#include "ui/shell/SplashWindow.h"

#include "core/base/AboutTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

namespace radovaru {

QImage splashPicture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(255, 250, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width / 200.0, height / 150.0);

    // A refill page, slightly turned, with six punch holes and ruled lines.
    p.save();
    p.translate(28, 12);
    p.rotate(-6);
    p.setPen(QPen(QColor(170, 150, 120), 1.2));
    p.setBrush(QColor(255, 253, 245));
    p.drawRoundedRect(QRectF(0, 0, 82, 122), 3, 3);
    p.setBrush(QColor(250, 244, 232));
    for (double y : {14.0, 24.0, 34.0, 88.0, 98.0, 108.0})
        p.drawEllipse(QPointF(8, y), 3, 3);
    p.setPen(QPen(QColor(205, 80, 60), 2.2));
    p.drawLine(QPointF(18, 14), QPointF(74, 14));
    p.setPen(QPen(QColor(150, 180, 210), 0.8));
    for (int i = 0; i < 9; ++i)
        p.drawLine(QPointF(18, 26 + i * 10), QPointF(74, 26 + i * 10));
    p.restore();

    // A bowl with steam in front of the page.
    p.setPen(QPen(QColor(200, 200, 200), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath steam;
        const double x = 122 + i * 16;
        steam.moveTo(x, 78);
        steam.cubicTo(x - 7, 68, x + 7, 60, x, 48);
        p.drawPath(steam);
    }
    QPainterPath bowl;
    bowl.moveTo(100, 84);
    bowl.cubicTo(104, 128, 182, 128, 186, 84);
    bowl.closeSubpath();
    QLinearGradient g(100, 84, 186, 120);
    g.setColorAt(0, QColor(226, 96, 64));
    g.setColorAt(1, QColor(160, 50, 36));
    p.setPen(QPen(QColor(120, 40, 30), 1.2));
    p.setBrush(g);
    p.drawPath(bowl);
    p.setBrush(QColor(250, 226, 170));
    p.drawEllipse(QRectF(100, 78, 86, 12));
    p.setPen(QPen(QColor(120, 80, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(150, 70), QPointF(196, 40));
    p.drawLine(QPointF(156, 72), QPointF(199, 47));
    p.setPen(QPen(QColor(60, 130, 60), 1));
    p.setBrush(QColor(90, 170, 80));
    p.drawEllipse(QRectF(120, 79, 12, 6));
    p.drawEllipse(QRectF(150, 80, 10, 5));
    return img;
}

SplashWindow::SplashWindow(QWidget* frame)
    : QWidget(frame, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("QKRCP_ST");
    setAttribute(Qt::WA_StyledBackground);
    // Its own paper colour, so its own ink too: a dark theme's light text would not read.
    setStyleSheet("#QKRCP_ST { background: #fffaf0; border: 2px solid #a08060; } #QKRCP_ST QLabel { color: #3a2a1a; }");

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(QPixmap::fromImage(splashPicture(200, 150)));

    Label1 = new QLabel(QString::fromStdString(splashTitleLine()), this);
    Label1->setObjectName("Label1");
    QFont titleFont("ＭＳ ゴシック");
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Label1->setFont(titleFont);

    Label2 = new QLabel(QString::fromUtf8(kSplashLoadingText), this);
    Label2->setObjectName("Label2");

    lbl_version = new QLabel(this);
    lbl_version->setObjectName("lbl_version");
    QFont versionFont("ＭＳ 明朝");
    versionFont.setPointSize(11);
    lbl_version->setFont(versionFont);
    lbl_version->setText(QString::fromStdString(splashVersionText()));

    auto* text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(Label1);
    text->addSpacing(8);
    text->addWidget(lbl_version);
    text->addSpacing(16);
    text->addWidget(Label2);
    text->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 20, 16);
    row->setSpacing(18);
    row->addWidget(Picture1);
    row->addLayout(text);
    adjustSize();

    if (frame) {
        const QRect f = frame->frameGeometry();
        move(f.left() + (f.width() - width()) / 2, f.top() + (f.height() - height()) / 2);
    }
}

} // namespace radovaru
