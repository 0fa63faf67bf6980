#pragma once
// A panel framed by two one-pixel bevels, an outer and an inner one, each drawn
// raised (light above and left, dark below and right) or lowered (the reverse).

#include <QWidget>

class BevelPanel : public QWidget {
    Q_OBJECT

public:
    enum class Bevel { None, Lowered, Raised };

    explicit BevelPanel(QWidget* parent = nullptr);

    void SetBevels(Bevel outer, Bevel inner);
    Bevel OuterBevel() const { return outer_; }
    Bevel InnerBevel() const { return inner_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
};
