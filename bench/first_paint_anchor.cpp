// The anchor of the start-up benchmark: a bare Qt Widgets window, which prints
// when it is first painted as Harbrix does under HARBRIX_REPORT_FIRST_PAINT and
// ends once it has gone unpainted for the same while. With `--label` it shows
// one line of text, which costs what finding the fonts costs.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class BareWindow final : public QWidget {
public:
    BareWindow()
    {
        m_settled.setSingleShot(true);
        m_settled.setInterval(std::chrono::milliseconds(1000));
        connect(&m_settled, &QTimer::timeout, this, [this] {
            std::printf("paints %d\n", m_paints);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_paints++ == 0)
            std::printf("first-paint %lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                   std::chrono::steady_clock::now().time_since_epoch())
                                                   .count()));
        m_settled.start();
    }

private:
    QTimer m_settled;
    int m_paints = 0;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(900, 640);
    if (argc > 1 && QByteArrayView(argv[1]) == "--label")
        (new QLabel(QStringLiteral("Harbrix"), &window))->move(20, 20);
    window.show();
    return QApplication::exec();
}
