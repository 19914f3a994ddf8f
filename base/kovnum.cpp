// Numeric helpers: rounding to decimals, sorts with a tolerance of 1e-5, index sorts, extremes,
// a guarded power and interpolation in tables and through unsorted points.
#include "base/kovnum.h"

#include "base/kovmem.h"
#include "platform/kovnumtext.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Tolerance shared by compare_tolerant and find_segment: a difference strictly inside (-1e-5,
// 1e-5) counts as equal, so 1.000004 and 1.0 compare as 0.
const double kEqual = 1e-5;
// Result for a vertical segment with different ordinates; its sign follows the sign of x, not the
// direction of the segment.
const double kUndefined = 1e100;

// Keys of the running index sort.
const double* g_double_keys = nullptr;
// Set by Sort_Index_By_Ints just before its qsort; the Cmp_Index_Int comparators read whichever
// array was set last, and the pointer stays set after the sort returns.
const int* g_int_keys = nullptr;

int compare_tolerant(double a, double b)
{
    const double d = a - b;
    if (d > -kEqual && d < kEqual) return 0;
    return d > 0 ? 1 : -1;
}

// The byte count is computed in int, and the block goes back through free_block.
int* new_index(int n) { return static_cast<int*>(Mem_Realloc(nullptr, n * (int)sizeof(int), 0)); }

// Only the local copy of p is passed to Mem_Free_Null, so the caller's pointer keeps its value and
// must not be used afterwards.
void free_block(void* p) { Mem_Free_Null(&p); }

// The value between rows (xi, yi) and (xj, yj) at x; equal ordinates give yi, a
// vertical segment +-1e100 by the sign of x.
double segment_value(double xi, double yi, double xj, double yj, double x)
{
    // Equal ordinates are checked first, so a vertical segment with equal y values gives yi, not
    // 1e100. Clamped segments (i == j) also return here.
    if (std::fabs(yi - yj) < kEqual) return yi;
    // Example: rows (0, 0) and (2, 10) at x = 0.5 give 0 + 0.5 * 10 / 2 = 2.5.
    if (xi != xj) return yi + (x - xi) * (yj - yi) / (xj - xi);
    return x >= 0 ? kUndefined : -kUndefined;
}

// The segment (i, j) of x among n monotone abscissae X(k) = a[k * stride]:
// the first fitting segment, the last one as fallback; without extrapolation
// an x beyond an end by more than 1e-5 takes that end twice.
void find_segment(const double* a, int n, int stride, double x, int extrapolate, int* i, int* j)
{
    // size_t arithmetic keeps k * stride from overflowing int for large tables.
    auto X = [&](int k) { return a[(size_t)k * (size_t)stride]; };
    const double first = X(0);
    const double last = X(n - 1);
    // Direction comes from the two ends only. Equal ends count as descending.
    const bool ascending = last > first;
    // Default is the last segment, used when x lies beyond the last abscissa; with extrapolation
    // that segment's line is extended.
    int k = n - 2;
    for (int m = 0; m <= n - 2; ++m) {
        // Abscissae 0, 1, 2 and x = 1.5: m = 0 fails (1.5 > 1), m = 1 fits, giving segment (1, 2).
        // For x = -3, m = 0 fits, so the first segment is extended.
        if (ascending ? x <= X(m + 1) : X(m + 1) <= x) {
            k = m;
            break;
        }
    }
    *i = k;
    *j = k + 1;
    if (extrapolate) return;
    // With i == j, segment_value sees equal ordinates and returns that end's ordinate.
    const bool before_start = ascending ? x < first - kEqual : x > first + kEqual;
    const bool after_end = ascending ? x > last + kEqual : x < last - kEqual;
    if (before_start)
        *i = *j = 0;
    else if (after_end)
        *i = *j = n - 1;
}

} // namespace

// ---- rounding and small helpers --------------------------------------------------------

double Round_To_Decimals(double x, int n) { return Kov_Round_Decimal(x, n); }

int round_half_away(double x)
{
    // ceil(x - 0.5) for negatives rounds halves away from zero: -2.5 gives ceil(-3.0) = -3.
    const double r = x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5);
    // The negated test is also true for NaN, because every comparison with NaN is false.
    if (!(r >= (double)INT_MIN)) return INT_MIN; // also NaN
    if (r > (double)INT_MAX) return INT_MAX;
    return (int)r;
}

double Power_Of_Positive(double x, double e)
{
    if (x <= 0) return 0;
    if (e == 2) return x * x;
    return std::pow(x, e);
}

int Digit_Count(int n)
{
    // Example: 1234 is divided by 10 four times before reaching 0, so the count is 4.
    if (n <= 0) return 1;
    int digits = 0;
    while (n > 0) {
        n /= 10;
        ++digits;
    }
    return digits;
}

void Swap_Doubles(double* a, double* b)
{
    const double t = *a;
    *a = *b;
    *b = t;
}

int Index_Of_Extreme(int n, const double* v, int want_max)
{
    if (n < 2 || v == nullptr) return 0;
    int best = 0;
    for (int k = 1; k < n; ++k) {
        // Strict comparisons keep the earlier index on ties.
        if (want_max ? v[k] > v[best] : v[k] < v[best]) best = k;
    }
    return best;
}

// ---- comparators -------------------------------------------------------------------------

int Cmp_Double_Up(const void* a, const void* b)
{
    return compare_tolerant(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int Cmp_Double_Down(const void* a, const void* b) { return -Cmp_Double_Up(a, b); }

int Cmp_Index_Double_Up(const void* a, const void* b)
{
    const int ia = *static_cast<const int*>(a);
    const int ib = *static_cast<const int*>(b);
    return compare_tolerant(g_double_keys[ia], g_double_keys[ib]);
}

int Cmp_Index_Double_Down(const void* a, const void* b) { return -Cmp_Index_Double_Up(a, b); }

int Cmp_Index_Int_Up(const void* a, const void* b)
{
    const int ka = g_int_keys[*static_cast<const int*>(a)];
    const int kb = g_int_keys[*static_cast<const int*>(b)];
    // Ints are compared exactly, without subtraction, so extreme keys cannot overflow.
    return ka == kb ? 0 : (ka > kb ? 1 : -1);
}

int Cmp_Index_Int_Down(const void* a, const void* b) { return -Cmp_Index_Int_Up(a, b); }

// ---- sorts ---------------------------------------------------------------------------------

void Sort_Doubles(int n, double* v, int ascending)
{
    if (n < 2 || v == nullptr) return;
    // qsort does not keep the order of elements that compare equal.
    qsort(v, (size_t)n, sizeof(double), ascending ? Cmp_Double_Up : Cmp_Double_Down);
}

int Sort_Unique_Doubles(int n, double* v, int ascending, int decimals)
{
    if (n < 1 || v == nullptr) return 0;
    Sort_Doubles(n, v, ascending);
    // Scratch space for the kept values; there are at most n of them.
    double* kept = static_cast<double*>(Mem_Realloc(nullptr, n * (int)sizeof(double), 0));
    int count = 0;
    kept[count++] = v[0];
    for (int k = 0; k <= n - 2; ++k) {
        // Each value is compared with its sorted neighbour, not with the last kept value. With
        // decimals 1, the values 1.00, 1.04 and 1.08 keep only 1.00, because each step of 0.04
        // rounds to 0.
        if (Round_To_Decimals(std::fabs(v[k + 1] - v[k]), decimals) != 0) kept[count++] = v[k + 1];
    }
    for (int k = 0; k < count; ++k) v[k] = kept[k];
    free_block(kept);
    return count;
}

void Sort_Index_By_Doubles(int n, const double* keys, int* index, int ascending)
{
    if (n < 1 || index == nullptr) return;
    for (int k = 0; k < n; ++k) index[k] = k;
    // The index is filled before the key check, so NULL keys or n = 1 leave the identity order.
    if (n < 2 || keys == nullptr) return;
    g_double_keys = keys;
    qsort(index, (size_t)n, sizeof(int), ascending ? Cmp_Index_Double_Up : Cmp_Index_Double_Down);
}

void Sort_Index_Ascending(const double* keys, int* index, int n) { Sort_Index_By_Doubles(n, keys, index, 1); }

void Sort_Index_By_Ints(int n, const int* keys, int* index, int ascending)
{
    if (n < 1 || index == nullptr) return;
    for (int k = 0; k < n; ++k) index[k] = k;
    if (n < 2 || keys == nullptr) return;
    g_int_keys = keys;
    qsort(index, (size_t)n, sizeof(int), ascending ? Cmp_Index_Int_Up : Cmp_Index_Int_Down);
}

void Sort_Pairs(int n, double* x, int ascending, double* y, int sort_ties, int decimals)
{
    if (n < 1 || x == nullptr || y == nullptr) return;
    // Working copies: the index sort reads xs while x and y are overwritten at the end.
    double* xs = static_cast<double*>(Mem_Realloc(nullptr, n * (int)sizeof(double), 0));
    double* ys = static_cast<double*>(Mem_Realloc(nullptr, n * (int)sizeof(double), 0));
    int* index = new_index(n);
    for (int k = 0; k < n; ++k) {
        xs[k] = x[k];
        ys[k] = y[k];
    }
    Sort_Index_By_Doubles(n, xs, index, ascending);
    if (sort_ties > 0) {
        for (int p = 0; p < n - 1; ++p) {
            int q = p;
            while (q + 1 < n && Round_To_Decimals(std::fabs(xs[index[q + 1]] - xs[index[q]]), decimals) == 0) ++q;
            if (q > p) {
                // Order the run by ascending y (insertion: equal y keep their order).
                for (int a = p + 1; a <= q; ++a) {
                    const int item = index[a];
                    int b = a - 1;
                    while (b >= p && ys[index[b]] > ys[item]) {
                        index[b + 1] = index[b];
                        --b;
                    }
                    index[b + 1] = item;
                }
                // Resuming after the run keeps an ordered run from being scanned again.
                p = q;
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        x[k] = xs[index[k]];
        y[k] = ys[index[k]];
    }
    free_block(index);
    free_block(ys);
    free_block(xs);
}

// ---- interpolation -------------------------------------------------------------------------

double Table_Interpolate(const double* t, int n, int stride, double x, int xcol, int ycol, int extrapolate)
{
    if (t == nullptr || n < 1) return 0;
    auto Y = [&](int k) { return t[(size_t)k * (size_t)stride + (size_t)ycol]; };
    // A single row is handled before find_segment, which reads a second abscissa.
    if (n == 1) return Y(0);
    int i, j;
    // Offsetting by xcol lets find_segment read t[k * stride + xcol] as X(k).
    find_segment(t + xcol, n, stride, x, extrapolate, &i, &j);
    const double xi = t[(size_t)i * (size_t)stride + (size_t)xcol];
    const double xj = t[(size_t)j * (size_t)stride + (size_t)xcol];
    return segment_value(xi, Y(i), xj, Y(j), x);
}

double Table_Interpolate_2D(const double* grid, int rows, int cols, double x, double y, int extrapolate)
{
    if (grid == nullptr || rows < 1 || cols < 1) return 0;
    // Each row holds its abscissa plus cols values; row 0 holds the corner plus the column
    // abscissae.
    const int stride = cols + 1;
    const double* column_abscissae = grid + 1;
    int ci = 0, cj = 0;
    // With one column, ci = cj = 0, so both interpolations use column 1 and the final step returns
    // that value.
    if (cols >= 2) find_segment(column_abscissae, cols, 1, y, extrapolate, &ci, &cj);
    const double* body = grid + stride;
    // The value is interpolated along x in the two bracketing columns, then between them along y.
    const double vi = Table_Interpolate(body, rows, stride, x, 0, 1 + ci, extrapolate);
    const double vj = Table_Interpolate(body, rows, stride, x, 0, 1 + cj, extrapolate);
    return segment_value(column_abscissae[ci], vi, column_abscissae[cj], vj, y);
}

double Interpolate_Unsorted(int n, const double* x, const double* y, double xq)
{
    if (n < 1 || x == nullptr || y == nullptr) return 0;
    if (n == 1) return y[0];
    int* index = new_index(n);
    Sort_Index_Ascending(x, index, n);
    // Points with the same x keep their given order.
    for (int k = 0; k + 1 < n; ++k) {
        // A single pass swaps adjacent points whose x agree to 4 decimals when they are out of
        // their given order. Example: x = {1, 1} sorted as [1, 0] becomes [0, 1].
        if (Round_To_Decimals(x[index[k]], 4) == Round_To_Decimals(x[index[k + 1]], 4) && index[k + 1] < index[k]) {
            const int t = index[k];
            index[k] = index[k + 1];
            index[k + 1] = t;
        }
    }
    int s = n - 2;
    // xq at or below the smallest x uses the first segment. xq above the largest keeps s = n - 2
    // and extends the last segment.
    if (xq <= x[index[0]]) {
        s = 0;
    } else {
        for (int k = 0; k + 1 < n; ++k) {
            if (x[index[k]] <= xq && xq <= x[index[k + 1]]) {
                s = k;
                break;
            }
        }
    }
    const int i = index[s];
    const int j = index[s + 1];
    free_block(index);
    // A vertical pair gives its shared y when the ordinates are equal, else ±1e100 by the sign of
    // xq.
    if (x[i] == x[j]) return y[i] == y[j] ? y[i] : (xq >= 0 ? kUndefined : -kUndefined);
    return y[i] + (xq - x[i]) * (y[j] - y[i]) / (x[j] - x[i]);
}
