// The colour matrices of the hue sprite: the five-step rotation about the grey axis equals
// its closed form, turns a full circle back to the identity and leaves grey alone; the
// product keeps its order and survives writing into its own operand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "toolkit/SpriteWithHue.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A tolerance of 0 asks for exact equality, which the tests with hand-worked numbers use; results
// that pass through sines and cosines need a small one.
void expectMatrixNear(const float actual[3][3], const float expected[3][3], float tolerance) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "row " << r << " column " << c;
        }
    }
}

// Covers no turn, quarter and half turns, a negative angle, and 6.5 and 6.8, which lie beyond a
// full turn of about 6.283.
constexpr float kAngles[] = {0.0f, 0.2f, 1.0f, kPi / 2, 2.5f, kPi, 4.0f, 6.5f, 6.8f, -1.3f};

TEST(HueMatrix, MatchesTheClosedFormAtEveryAngle) {
    for (float h : kAngles) {
        SCOPED_TRACE(h);
        // The rotation about the axis (1, 1, 1): d fills the diagonal, p and q the rest in cyclic
        // order. At angle 0 this gives d = 1 and p = q = 0, the identity.
        const float d = std::cos(h) + (1 - std::cos(h)) / 3;
        const float p = (1 - std::cos(h)) / 3 + std::sin(h) / std::sqrt(3.0f);
        const float q = (1 - std::cos(h)) / 3 - std::sin(h) / std::sqrt(3.0f);
        const float closed[3][3] = {{d, p, q}, {q, d, p}, {p, q, d}};
        float m[3][3];
        hueMatrix(m, h);
        expectMatrixNear(m, closed, 1e-5f);
    }
}

TEST(HueMatrix, IsTheIdentityAtNoTurnAndAtAFullTurn) {
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (float h : {0.0f, 2 * kPi}) {
        SCOPED_TRACE(h);
        float m[3][3];
        hueMatrix(m, h);
        expectMatrixNear(m, identity, 1e-5f);
    }
}

// Holds because the entries of a row add up to 1: in d + p + q the sine terms cancel and the
// cosine terms leave 1.
TEST(HueMatrix, LeavesGreyUnchanged) {
    for (float h : kAngles) {
        SCOPED_TRACE(h);
        float m[3][3];
        hueMatrix(m, h);
        for (float grey : {0.0f, 0.5f, 1.0f}) {
            for (int r = 0; r < 3; ++r) {
                EXPECT_NEAR(m[r][0] * grey + m[r][1] * grey + m[r][2] * grey, grey, 1e-5f);
            }
        }
    }
}

TEST(HueMatrix, TurnsPureRedTowardsGreenAtAQuarterTurn) {
    float m[3][3];
    hueMatrix(m, kPi / 2);
    // The shader applies the transpose: red lands where the first row says.
    EXPECT_NEAR(m[0][0], 0.333f, 1e-3f);
    // From the closed form with cosine 0 and sine 1: 1/3 + 0.577 = 0.911 here and 1/3 - 0.577 =
    // -0.244 next.
    EXPECT_NEAR(m[0][1], 0.911f, 1e-3f);
    EXPECT_NEAR(m[0][2], -0.244f, 1e-3f);
}

TEST(MatrixMult, MultipliesTheSecondByTheFirst) {
    const float a[3][3] = {{1, 2, 0}, {0, 1, 3}, {4, 0, 1}};
    const float b[3][3] = {{2, 0, 1}, {1, 1, 0}, {0, 5, 1}};
    // b · a, worked by hand; a · b would be {{4,2,1},{1,16,3},{8,5,5}}.
    const float ba[3][3] = {{6, 4, 1}, {1, 3, 3}, {4, 5, 16}};
    float out[3][3];
    // The first entry, for instance, is the first row of b times the first column of a: 2·1 + 0·0
    // + 1·4 = 6.
    matrixMult(a, b, out);
    expectMatrixNear(out, ba, 0);

    float inPlace[3][3] = {{2, 0, 1}, {1, 1, 0}, {0, 5, 1}};
    // The output is also the second operand, so the product must be complete before any of it is
    // written back; otherwise later entries would read overwritten ones.
    matrixMult(a, inPlace, inPlace);
    expectMatrixNear(inPlace, ba, 0);
}

TEST(RotateMats, HaveTheirSinesWhereTheHueStepsNeedThem) {
    struct Case {
        const char* name;
        void (*make)(float[3][3], float, float);
        float expected[3][3];
    };
    // 0.36 + 0.64 = 1, so the pair is a true sine and cosine. The builders take the sine first and
    // copy the values unchanged, which permits a tolerance of 0.
    const float s = 0.6f, c = 0.8f;
    const Case cases[] = {
        {"x", xRotateMat, {{1, 0, 0}, {0, c, s}, {0, -s, c}}},
        {"y", yRotateMat, {{c, 0, -s}, {0, 1, 0}, {s, 0, c}}},
        {"z", zRotateMat, {{c, s, 0}, {-s, c, 0}, {0, 0, 1}}},
    };
    for (const Case& rotation : cases) {
        SCOPED_TRACE(rotation.name);
        float m[3][3];
        rotation.make(m, s, c);
        expectMatrixNear(m, rotation.expected, 0);
    }
}

TEST(PremultiplyAlpha, ScalesEveryElement) {
    float m[3][3] = {{1, -2, 3}, {4, 5, -6}, {7, 8, 9}};
    // Halving these small numbers is exact in binary, so no tolerance is needed.
    premultiplyAlpha(m, 0.5f);
    const float half[3][3] = {{0.5f, -1, 1.5f}, {2, 2.5f, -3}, {3.5f, 4, 4.5f}};
    expectMatrixNear(m, half, 0);
}

}  // namespace
