#include <gtest/gtest.h>

#include "Letterbox.h"

namespace {

using lumisette::Letterbox;

TEST(Letterbox, FitsTheFrameWholeAndCentredAndMapsTheMouseBackIntoIt) {
    struct Case {
        engine::Size frame, drawable;
        engine::Vec2 origin;
        engine::Size picture;
    };
    for (const Case& c : {
             Case{{384, 512}, {384, 512}, {0, 0}, {384, 512}},     // as launched
             Case{{384, 512}, {1024, 768}, {224, 0}, {576, 768}},  // bars left and right
             Case{{384, 512}, {600, 1200}, {0, 200}, {600, 800}},  // bars above and below
             Case{{576, 768}, {300, 300}, {37, 0}, {225, 300}},    // smaller than launched
             Case{{384, 512}, {385, 512}, {0, 0}, {384, 512}},     // one column: a bar
         }) {
        const Letterbox box = Letterbox::fit(c.frame, c.drawable);
        EXPECT_EQ(box.picture, c.picture) << c.drawable.width << "x" << c.drawable.height;
        EXPECT_EQ(box.origin.x, c.origin.x);
        EXPECT_EQ(box.origin.y, c.origin.y);
        EXPECT_EQ(box.oneToOne(), c.drawable == c.frame);

        // The picture's corners and centre land on the frame's; just outside is a bar.
        const engine::Vec2 o = box.origin;
        const engine::Size p = box.picture;
        const auto centre = box.toFrame({o.x + p.width / 2, o.y + p.height / 2});
        ASSERT_TRUE(centre);
        EXPECT_FLOAT_EQ(centre->x, c.frame.width / 2);
        EXPECT_FLOAT_EQ(centre->y, c.frame.height / 2);
        const auto topLeft = box.toFrame(o);
        ASSERT_TRUE(topLeft);
        EXPECT_FLOAT_EQ(topLeft->x, 0);
        EXPECT_FLOAT_EQ(topLeft->y, 0);
        EXPECT_FALSE(box.toFrame({o.x - 1, o.y + 1}));
        EXPECT_FALSE(box.toFrame({o.x + p.width, o.y + 1}));
        EXPECT_FALSE(box.toFrame({o.x + 1, o.y + p.height}));
        // A drag off the picture stays on its edge.
        const engine::Vec2 held = box.toFrameClamped({o.x + p.width + 50, o.y - 50});
        EXPECT_FLOAT_EQ(held.x, c.frame.width);
        EXPECT_FLOAT_EQ(held.y, 0);
    }
}

}  // namespace
