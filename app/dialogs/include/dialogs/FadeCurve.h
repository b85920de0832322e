// The fade law t^(1/k) and the curve preview's geometry: where the curve
// runs in a W x H preview and the exponent whose curve passes a point.
#pragma once

// The level (0 .. 1) at normalised time t (0 quiet end, 1 full end).
double FadeLevel(double t, double k);

struct FadePreviewGeometry {
    int width;
    int height;
    bool fadeOut;

    // The curve's row at column i (2 .. width - 2); the bottom row for k <= 0.
    int CurveY(int column, double k) const;
    // The handle's place when the dialog opens.
    void OpeningHandle(double k, int* x, int* y) const;
    // The exponent whose curve passes the point, with the handle's place
    // (the point limited to the drawing area). False, with nothing set, when
    // the point gives no finite positive exponent (the full level's row, or
    // the full end's column).
    bool CurveThrough(int x, int y, double* k, int* handleX, int* handleY) const;
};
