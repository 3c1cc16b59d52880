#pragma once
// `Indicator`: the progress window's face. It only shows what the progress
// module (store/progress.h, through progress_windows.h) tells it; closing
// it by its title bar is reported through closedByUser so the module can
// drop it.
#include <QWidget>

#include <functional>

class QLabel;

namespace store {

// `Pic`: the bar. It only grows until cleared, as a bar painted over
// itself would.
class IndicatorBar : public QWidget {
public:
    explicit IndicatorBar(QWidget* parent);
    void Clear();
    void Draw(double fraction);  // 0..1 of the width
    double DrawnFraction() const { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double drawn_ = 0;
};

class IndicatorWindow : public QWidget {
public:
    static const QString kCaption;  // "进度指示器"

    explicit IndicatorWindow(std::function<void()> closedByUser);

    void SetCaption(const QString& text);
    void SetPercent(const QString& text);
    void SetCount(const QString& text);
    void SetTimes(const QString& text);
    IndicatorBar* Bar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closedByUser_;
    QLabel* caption_;
    IndicatorBar* bar_;
    QLabel* percent_;
    QLabel* count_;
    QLabel* times_;
};

}  // namespace store
