#pragma once
// Scenes the SVG tests write: every kind of shape, a clipped layer, and texts
// that need escaping.

#include "chart/Scene.h"

inline chart::Scene SampleScene()
{
    using namespace chart;
    Scene scene{{10, 20, 320, 200}, {250, 250, 250}, {}};
    const Colour black{0, 0, 0};
    const Colour blue{0x1f, 0x4e, 0x9e};
    Layer frame;
    frame.shapes.push_back(Line{{20, 100}, {300, 100}, Pen{{0, 0, 0, 31}, 1, {}, Pen::Cap::Square}});
    frame.shapes.push_back(Text{"a", {30, 150, 50, 16}, Text::Align::Left, false, black});
    frame.shapes.push_back(Text{"0,07", {60, 150, 40, 16}, Text::Align::Right, false, black});
    frame.shapes.push_back(Text{"16000", {200, 150, 40, 16}, Text::Align::Centre, false, black});
    frame.shapes.push_back(
        Text{"a < b && c > \"d\" 'e'", {30, 170, 200, 16}, Text::Align::Left, false, black});
    frame.shapes.push_back(
        Text{"tab\there, bell\a gone", {30, 185, 200, 16}, Text::Align::Left, false, black});
    frame.shapes.push_back(Text{"bad \xC0 byte", {30, 195, 200, 16}, Text::Align::Left, false, black});
    scene.layers.push_back(frame);
    Layer curves{Rect{17, 27, 286, 86}, {}};
    curves.shapes.push_back(
        Polyline{{{20, 30}, {40.5, 60.25}, {60, 35}}, Pen{{0xc0, 0x50, 0x00}, 1.5, {5, 3}}});
    curves.shapes.push_back(Ellipse{{100, 80}, 5, 5, Pen{blue, 2, {}}, blue});
    curves.shapes.push_back(Ellipse{{120, 80}, 5, 5, Pen{blue, 2, {}}, std::nullopt});
    curves.shapes.push_back(Polygon{{{200, 50}, {210, 60}, {190, 60}},
                                    Pen{blue, 1.8, {}, Pen::Cap::Square, Pen::Join::Miter},
                                    Colour{255, 255, 255}});
    curves.shapes.push_back(FilledRect{{150, 40, 30, 20}, {250, 240, 230}});
    scene.layers.push_back(curves);
    return scene;
}
