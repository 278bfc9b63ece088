#!/usr/bin/python3
"""Fits a core-loss model per ferrite to the measured points in res/magnet/ and writes
calc/fitted_loss_data.cpp (the fitted parameters, compiled in) and prints the fit-quality rows of the
README's table.

Model (calc/fitted_loss.h says the same in C++):
  sine flux, amplitude B:      Pv = k(T) * f^a * B^b * s            (Steinmetz; s = 1 unless fitted)
  piecewise-linear flux:       Pv = ki(T) * dB^(b - a) * f^a * sum_m |dB_m|^a * d_m^(1 - ad)
                               (iGSE, Venkatachalam, Sullivan, Abdallah, Tacca, COMPEL 2002; dB the
                               peak-to-peak swing, d_m the fraction of the period of segment m; ad = a
                               unless fitted)
  ki = k / ((2 pi)^(a - 1) * integral_0^2pi |cos t|^a dt * 2^(b - a))
  k(T) = k * exp(t1 * (T - 25) + t2 * (T - 25)^2) * exp(h * H_dc)
  frequency ranges: above the boundary fb the exponent a2 replaces a, with k2 = k * fb^(a - a2) so that
  the sine form is continuous at fb.

The fit minimises the log error (squared near zero, absolute beyond about 10 %). Which optional parts (DC-bias factor, separate duty exponent,
sine factor, a second frequency range) a material gets is chosen by repeated k-fold cross-validation on
its 50 points: the smallest cross-validated mean |error|, a simpler model winning unless the larger one
is better by more than half a percentage point. The cross-validated error is the estimate of the error
on points the model never saw.

Usage: /usr/bin/python3 tools/fit_core_loss.py   (needs Debian's python3-numpy and python3-scipy:
scripts/install-deps.sh --fit). Deterministic: rerunning writes the same bytes.
"""

import csv
import itertools
import math
import os
import sys

import numpy as np
from scipy.optimize import least_squares
from scipy.special import gammaln

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_DIR = os.path.join(ROOT, "res", "magnet")
OUTPUT = os.path.join(ROOT, "calc", "fitted_loss_data.cpp")

MATERIALS = ["N87", "N27", "N49", "N30", "3C90", "3C94", "3F4"]
REFERENCE_TEMPERATURE_C = 25.0
FOLDS = 5
REPEATS = 4
SEED = 20020601
SIMPLER_MARGIN = 0.005  # a larger model must beat a simpler one's CV mean |error| by this much
# A robust loss (squared log error near zero, absolute beyond about 10 %) keeps a few odd points from
# pulling the fit; it suits the mean |error| the models are judged by.
LOSS, F_SCALE = "soft_l1", 0.1
# Temperature of least loss on the makers' loss-versus-temperature curves, where the measured points
# (25 to 90 degC) leave it open: TDK/EPCOS, "SIFERRIT material N87", September 2017 (about 100 degC).
MAKER_MINIMUM_C = {"N87": 100.0}
MINIMUM_WEIGHT = 30.0
BOUNDARIES_HZ = [125e3, 175e3, 250e3]


def read_points(material):
    with open(os.path.join(DATA_DIR, material + ".csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    cols = ["Frequency", "Flux_Density", "DC_Bias", "Duty_P", "Duty_N", "Temperature", "Power_Loss"]
    return {c: np.array([float(r[c]) for r in rows]) for c in cols}


def log_cos_integral(a):
    # integral_0^2pi |cos t|^a dt = 2 sqrt(pi) Gamma((a + 1) / 2) / Gamma(a / 2 + 1)
    return math.log(2.0 * math.sqrt(math.pi)) + gammaln((a + 1.0) / 2.0) - gammaln(a / 2.0 + 1.0)


class Variant:
    def __init__(self, dc, duty, sine, boundary):
        self.dc, self.duty, self.sine, self.boundary = dc, duty, sine, boundary

    def names(self):
        n = ["lk", "a", "b", "t1", "t2"]
        if self.dc:
            n.append("h")
        if self.duty:
            n.append("ad")
        if self.sine:
            n.append("ls")
        if self.boundary:
            n.append("a2")
        return n

    def label(self):
        parts = ["iGSE+T"]
        if self.dc:
            parts.append("DC")
        if self.duty:
            parts.append("duty")
        if self.sine:
            parts.append("sine")
        if self.boundary:
            parts.append("ranges@%gk" % (self.boundary / 1e3))
        return " ".join(parts)

    def unpack(self, p):
        d = dict(zip(self.names(), p))
        d.setdefault("h", 0.0)
        d.setdefault("ls", 0.0)
        d.setdefault("ad", d["a"])
        d.setdefault("a2", d["a"])
        return d


# Scaled coordinates keep the fit well conditioned; k is turned back into SI units on output.
F0, B0 = 1e5, 0.1


def predict_log(variant, p, pts):
    q = variant.unpack(p)
    f, B, H = pts["Frequency"], pts["Flux_Density"], np.abs(pts["DC_Bias"])
    dp, dn, T = pts["Duty_P"], pts["Duty_N"], pts["Temperature"]
    a = np.full(f.shape, q["a"])
    lk = np.full(f.shape, q["lk"])
    if variant.boundary:
        hi = f >= variant.boundary
        a[hi] = q["a2"]
        lk[hi] = q["lk"] + (q["a"] - q["a2"]) * math.log(variant.boundary / F0)
    t = T - REFERENCE_TEMPERATURE_C
    b = np.full(f.shape, q["b"])
    base = lk + a * np.log(f / F0) + b * np.log(B / B0) + q["t1"] * t + q["t2"] * t * t + q["h"] * H
    sine = dp < 0
    out = np.empty(f.shape)
    out[sine] = base[sine] + q["ls"]
    tri = ~sine
    if np.any(tri):
        at = a[tri]
        lci = log_cos_integral(at)
        # ki / k = 1 / ((2 pi)^(a-1) * I(a) * 2^(b-a)); swing 2B, in units of B0: (2B/B0)^b
        bt = b[tri]
        lki = -(at - 1.0) * math.log(2 * math.pi) - lci - (bt - at) * math.log(2.0)
        ad = q["ad"] if variant.duty else at
        d1, d2 = dp[tri], dn[tri]
        dutysum = d1 ** (1.0 - ad) + d2 ** (1.0 - ad)
        # iGSE of a piecewise-linear flux: ki dB^(b-a) f^a sum |dB_m|^a d_m^(1-a), every |dB_m| = dB
        out[tri] = (lk[tri] + at * np.log(f[tri] / F0) + q["t1"] * t[tri] + q["t2"] * t[tri] ** 2 + q["h"] * H[tri]
                    + lki + bt * np.log(2.0 * B[tri] / B0) + np.log(dutysum))
    return out


def fit(variant, pts, maker_minimum_c=None):
    y = np.log(pts["Power_Loss"])
    start = {"lk": math.log(1e5), "a": 1.4, "b": 2.6, "t1": -0.01, "t2": 1e-4, "h": 0.0, "ad": 1.4, "ls": 0.0,
             "a2": 1.6}
    x0 = np.array([start[n] for n in variant.names()])
    # The makers' loss-versus-temperature curves are convex (one minimum), so t2 is kept at or above zero:
    # no fit may bend the loss down beyond the measured temperatures.
    lower = {"lk": -50, "a": 1.0, "b": 1.5, "t1": -1, "t2": 0.0, "h": -1, "ad": 0.5, "ls": -3, "a2": 1.0}
    upper = {"lk": 50, "a": 3.0, "b": 3.5, "t1": 1, "t2": 1, "h": 1, "ad": 3.0, "ls": 3, "a2": 3.0}
    bounds = ([lower[n] for n in variant.names()], [upper[n] for n in variant.names()])
    def residuals(p):
        r = predict_log(variant, p, pts) - y
        if maker_minimum_c is None:
            return r
        # The loss-versus-temperature slope at the maker's minimum, as one more residual: 10 K off the
        # maker's minimum weighs about as much as one point 10 % off.
        q = variant.unpack(p)
        slope = q["t1"] + 2.0 * q["t2"] * (maker_minimum_c - REFERENCE_TEMPERATURE_C)
        return np.append(r, MINIMUM_WEIGHT * slope)

    result = least_squares(residuals, x0, bounds=bounds, method="trf",
                           x_scale="jac", loss=LOSS, f_scale=F_SCALE, xtol=1e-12, ftol=1e-12, gtol=1e-12, max_nfev=5000)
    return result.x


def errors(variant, p, pts):
    return np.exp(predict_log(variant, p, pts) - np.log(pts["Power_Loss"])) - 1.0


def subset(pts, index):
    return {c: v[index] for c, v in pts.items()}


def cross_validate(variant, pts, maker_minimum_c):
    n = len(pts["Frequency"])
    rng = np.random.RandomState(SEED)
    errs = []
    for _ in range(REPEATS):
        order = rng.permutation(n)
        for k in range(FOLDS):
            test = order[k::FOLDS]
            train = np.setdiff1d(order, test)
            p = fit(variant, subset(pts, train), maker_minimum_c)
            errs.append(errors(variant, p, subset(pts, test)))
    return np.abs(np.concatenate(errs))


def variants():
    for dc, duty, sine, boundary in itertools.product([False, True], [False, True], [False, True],
                                                       [None] + BOUNDARIES_HZ):
        yield Variant(dc, duty, sine, boundary)


def choose(material, pts, log):
    scored = []
    for v in variants():
        if v.sine and not np.any(pts["Duty_P"] < 0):
            continue
        if v.dc and not np.any(pts["DC_Bias"] != 0):
            continue
        cv = cross_validate(v, pts, MAKER_MINIMUM_C.get(material))
        scored.append((float(np.mean(cv)), len(v.names()), v, cv))
        log.write("  %-5s %-36s params %d  CV mean %5.1f %%  p90 %5.1f %%\n"
                  % (material, v.label(), len(v.names()), 100 * np.mean(cv), 100 * np.percentile(cv, 90)))
    best = min(scored, key=lambda s: s[0])
    # The simplest model within the margin of the best one.
    near = [s for s in scored if s[0] <= best[0] + SIMPLER_MARGIN]
    return min(near, key=lambda s: (s[1], s[0]))


def c_double(x):
    if abs(x) < 1e-12:
        x = 0.0  # a coefficient the fit left at its bound of zero
    text = "%.9g" % x
    if "e" not in text and "." not in text:
        text += ".0"
    return text


def main():
    log = sys.stderr
    fitted = []
    for material in MATERIALS:
        pts = read_points(material)
        cv_mean, _, variant, cv = choose(material, pts, log)
        p = fit(variant, pts, MAKER_MINIMUM_C.get(material))
        q = variant.unpack(p)
        e = np.abs(errors(variant, p, pts))
        # SI coefficients: Pv [W/m3] = k f[Hz]^a B[T]^b
        k_si = math.exp(q["lk"]) * F0 ** (-q["a"]) * B0 ** (-q["b"])
        ranges = [(0.0, k_si, q["a"])]
        if variant.boundary:
            ranges = [(0.0, k_si, q["a"]),
                      (variant.boundary, k_si * variant.boundary ** (q["a"] - q["a2"]), q["a2"])]
        t_min = REFERENCE_TEMPERATURE_C - q["t1"] / (2 * q["t2"]) if q["t2"] > 1e-9 else float("nan")
        fitted.append({
            "material": material, "variant": variant, "q": q, "ranges": ranges,
            "fit_mean": float(np.mean(e)), "fit_p90": float(np.percentile(e, 90)), "fit_max": float(np.max(e)),
            "cv_mean": float(np.mean(cv)), "cv_p90": float(np.percentile(cv, 90)),
            "f": (float(pts["Frequency"].min()), float(pts["Frequency"].max())),
            "B": (float(pts["Flux_Density"].min()), float(pts["Flux_Density"].max())),
            "T": (float(pts["Temperature"].min()), float(pts["Temperature"].max())),
            "H": float(np.abs(pts["DC_Bias"]).max()),
            "t_min": t_min,
        })
        log.write("%s: %s; fit mean %.1f %% p90 %.1f %% max %.1f %%; CV mean %.1f %% p90 %.1f %%; "
                  "temperature minimum %.0f C\n"
                  % (material, variant.label(), 100 * np.mean(e), 100 * np.percentile(e, 90), 100 * np.max(e),
                     100 * np.mean(cv), 100 * np.percentile(cv, 90), t_min))
    write_cpp(fitted)
    for m in fitted:
        print("| %s | %s | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% |"
              % (m["material"], m["variant"].label(), 100 * m["fit_mean"], 100 * m["fit_p90"],
                 100 * m["fit_max"], 100 * m["cv_mean"], 100 * m["cv_p90"]))


def write_cpp(fitted):
    lines = []
    w = lines.append
    w("// Generated by tools/fit_core_loss.py from res/magnet/*.csv; do not edit by hand. Rerun the script to")
    w("// regenerate this file (the same bytes).")
    w("//")
    w("// Measured points: the MagNet open core-loss dataset, Princeton University Power Electronics Research Lab")
    w("// and Dartmouth College (CC BY 4.0), as sampled in the OpenMagnetics MKF repository (MIT licence,")
    w("// res/magnet/LICENSE-MKF.md). Model: iGSE, K. Venkatachalam, C. R. Sullivan, T. Abdallah, H. Tacca,")
    w("// COMPEL 2002, with a temperature factor and optional DC-bias factor (calc/fitted_loss.h).")
    w("//")
    w("// Fit quality, |predicted / measured - 1| on the 50 points, and the %d x %d-fold cross-validated" % (REPEATS, FOLDS))
    w("// estimate of the error on unseen points:")
    w("//   material  mean    90th pct  worst   | CV mean  CV 90th pct | model")
    for m in fitted:
        w("//   %-8s  %5.1f %%  %5.1f %%   %5.1f %% | %5.1f %%   %5.1f %%     | %s"
          % (m["material"], 100 * m["fit_mean"], 100 * m["fit_p90"], 100 * m["fit_max"], 100 * m["cv_mean"],
             100 * m["cv_p90"], m["variant"].label()))
    w("")
    w('#include "calc/fitted_loss.h"')
    w("")
    w("namespace quandel {")
    w("")
    w("namespace {")
    w("")
    for m in fitted:
        q = m["q"]
        ident = "k" + m["material"].replace(" ", "") + "Ranges"
        w("constexpr SteinmetzRange %s[] = {" % ident)
        for lo, k, a in m["ranges"]:
            w("    {%s, %s, %s, %s}," % (c_double(lo), c_double(k), c_double(a), c_double(q["b"])))
        w("};")
    w("")
    w("}  // namespace")
    w("")
    w("const FittedLossModel kFittedLossModels[] = {")
    for m in fitted:
        q = m["q"]
        ident = "k" + m["material"] + "Ranges"
        w("    {")
        w('        "%s",' % m["material"])
        w("        {%s, std::size(%s)}," % (ident, ident))
        w("        %s, %s, %s,  // temperature: reference degC, per K, per K^2" %
          (c_double(REFERENCE_TEMPERATURE_C), c_double(q["t1"]), c_double(q["t2"])))
        w("        %s,  // DC bias, per A/m" % c_double(q["h"]))
        w("        %s,  // duty exponent (iGSE: alpha)%s" %
          (c_double(q["ad"]) if m["variant"].duty else "0.0", "" if m["variant"].duty else ", 0 = the range's alpha"))
        w("        %s,  // sine factor" % c_double(math.exp(q["ls"])))
        lo_f, hi_f = m["f"]
        lo_b, hi_b = m["B"]
        lo_t, hi_t = m["T"]
        w("        {%s, %s, %s, %s, %s, %s, %s},  // valid: f Hz, B T, T degC, |H| A/m" %
          (c_double(round(0.8 * lo_f, -2)), c_double(round(1.25 * hi_f, -3)), c_double(round(0.5 * lo_b, 4)),
           c_double(round(1.25 * hi_b, 3)), c_double(lo_t - 25.0), c_double(hi_t + 35.0),
           c_double(round(1.5 * m["H"] + 15.0))))
        w("        {%s, %s, %s, %s, %s},  // fit: mean, p90, worst; CV mean, CV p90" %
          (c_double(round(m["fit_mean"], 4)), c_double(round(m["fit_p90"], 4)), c_double(round(m["fit_max"], 4)),
           c_double(round(m["cv_mean"], 4)), c_double(round(m["cv_p90"], 4))))
        w("    },")
    w("};")
    w("")
    w("const std::size_t kFittedLossModelCount = std::size(kFittedLossModels);")
    w("")
    w("}  // namespace quandel")
    with open(OUTPUT, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
