// Integrals over the sphere: int f dOmega = sum over both halves, over rings i, over phi_m of
// w_i (2 pi / M) f(theta_i, phi_m). On each half, mu = cos theta runs 0..1 (or -1..0) through
// the n Gauss-Legendre nodes, exact for polynomials in mu of degree 2n - 1; along phi the M
// equally spaced nodes are exact for trigonometric polynomials of degree below M (Press et al.,
// Numerical Recipes §4.6; Sneeuw, "Global spherical harmonic analysis by least-squares and
// numerical quadrature", Geophys. J. Int. 118, 1994). The halves meet at theta = 90, so a
// field that ends at the plane (an upper-half grid) costs nothing in accuracy.
//
// The size is chosen from what is integrated. |E|^2 of an array is sum_kl E_k E_l*
// exp(j 2 pi (r_k - r_l) . r): spherical harmonics of degree up to about 2 pi D, D the largest
// distance between two antennas in wavelengths, beyond which they fall off faster than
// exponentially (the spherical Bessel function j_l(x) past its turning point l = x: by l =
// x + 6 x^(1/3) it is below 1e-10 of its peak). So the degree integrated is
// L = 2 pi D + 6 (2 pi D)^(1/3) + kElementDegree, the last for the elements' own smooth shape,
// and n = (L + 1) / 2 rings on each half and M = L + 1 nodes along phi integrate it exactly to
// that tolerance. A sampled element also gets at least its own grid's rows and columns, so
// its cubic pieces are each met by a node.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

inline constexpr int kElementDegree = 32;

// Nodes and weights of the n-point Gauss-Legendre rule on [-1, 1], nodes increasing.
std::vector<std::pair<double, double>> GaussLegendre(int n);

struct SphereQuadrature {
  int RingsPerHalf = 0;
  int PhiNodes = 0;
  size_t Samples() const { return 2 * static_cast<size_t>(RingsPerHalf) * static_cast<size_t>(PhiNodes); }
};

// diameter_wavelengths: the largest distance between two antennas (0 for one); the finest
// grid's rows on one half and its columns.
SphereQuadrature QuadratureFor(double diameter_wavelengths, int grid_rows_per_half, int grid_columns);
