// The yardstick for start-up: a bare Qt window of the same size showing one image, which
// ends as soon as its first frame is on the screen.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class ImageWindow : public QWidget {
public:
    ImageWindow() : image_(640, 440, QImage::Format_RGB32) {
        image_.fill(QColor(192, 192, 192));
        setFixedSize(640, 440);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, image_);
        QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    }

private:
    QImage image_;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ImageWindow window;
    window.show();
    return QApplication::exec();
}
