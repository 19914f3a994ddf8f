#!/usr/bin/env python3
"""Independent working of the strut's lateral torsional buckling factor k_crit
on both sides of the borders of lambda_rel,m (0.75 and 1.4), asserted in
app/tests/nelu52calc_test.cpp (StepJoint.KcritOnBothSidesOfEachBorder and
StepJoint.TheStrutVerdictFollowsKcrit).

Standard library only; every value comes from the formulas below, not from
the program's code.

Sources:
- EN 338, C24: f_m,k 24, f_c,0,k 21, E_0,mean 11000, G_mean 690 N/mm^2;
  DIN EN 1995-1-1/NA: E_0,05 = 2/3 E_0,mean, G_05 = 2/3 G_mean; gamma_M 1.3.
- EN 1995-1-1, 3.2 (3.1): k_h = 1 for a depth of 150 mm and more.
- EN 1995-1-1, 6.3.3 (6.31)-(6.34): sigma_m,crit = pi sqrt(E_0,05 I_z G_0,05
  I_tor) / (l_ef W_y), I_tor = (1 - 0.63 b/h + 0.052 (b/h)^5)/3 h b^3,
  lambda_rel,m = sqrt(f_m,k / sigma_m,crit);
  k_crit = 1 for lambda_rel,m <= 0.75, 1.56 - 0.75 lambda_rel,m up to 1.4,
  1 / lambda_rel,m^2 above.
- EN 1995-1-1, 6.3.2 (6.21)-(6.29) with beta_c 0.2; 6.3.3 (6.35) with the
  moment of the step's eccentricity e = (h_D - t_v)/2 over the whole length
  (steps on the same side): u_y = sigma_c / (k_c,y f_c,0,d) + sigma_m /
  (k_crit f_m,d); about z max(sigma_c/(k_c,z f_c,0,d) + (sigma_m/(k_crit
  f_m,d))^2, sigma_c/(k_c,z f_c,0,d) + 0.7 sigma_m/f_m,d).
The strut: b 60, h_D 600, t_v 30, k_mod 0.9 (a deep, narrow strut, so that
the moment's share and k_crit matter). l_ef is chosen so that
lambda_rel,m takes the value of the case: l_ef = pi sqrt(E I_z G I_tor) /
(W_y f_m,k / lambda^2).
"""
import math

FMK, FC0K, E005, G005, GAMMA_M = 24.0, 21.0, 2.0 / 3.0 * 11000.0, 2.0 / 3.0 * 690.0, 1.3
b, h, tv, kmod = 60.0, 600.0, 30.0, 0.9
I_z = h * b ** 3 / 12.0
W_y = b * h ** 2 / 6.0
r = h / b
I_tor = (1.0 - 0.63 / r + 0.052 / r ** 5) / 3.0 * h * b ** 3
C = math.pi * math.sqrt(E005 * I_z * G005 * I_tor) / W_y  # sigma_m,crit * l_ef


def leff_for(lam):
    return C * lam ** 2 / FMK


def kcrit(lam):
    return 1.0 if lam <= 0.75 else (1.56 - 0.75 * lam if lam <= 1.4 else 1.0 / lam ** 2)


def kc(lam_rel):
    k = 0.5 * (1.0 + 0.2 * (lam_rel - 0.3) + lam_rel ** 2)
    return min(1.0, 1.0 / (k + math.sqrt(k * k - lam_rel ** 2)))


def strut(leff, N_kN):
    lam = math.sqrt(FMK * leff / C)
    kcr = kcrit(lam)
    lam_y = leff / (h / math.sqrt(12.0)) / math.pi * math.sqrt(FC0K / E005)
    lam_z = leff / (b / math.sqrt(12.0)) / math.pi * math.sqrt(FC0K / E005)
    fcd, fmd = kmod * FC0K / GAMMA_M, kmod * FMK / GAMMA_M
    N = N_kN * 1000.0
    sc = N / (b * h)
    sm = N * (h - tv) / 2.0 / W_y
    m = sm / (kcr * fmd)
    u_y = sc / (kc(lam_y) * fcd) + m
    cz = sc / (kc(lam_z) * fcd)
    u_z = max(cz + m * m, cz + 0.7 * sm / fmd)
    return lam, kcr, u_y, u_z


print(f"I_z {I_z:.1f} W_y {W_y:.1f} I_tor {I_tor:.1f}  sigma_m,crit l_ef = {C:.3f} N/mm")
for lam in (0.70, 0.745, 0.755, 1.0, 1.395, 1.405, 2.0):
    L = leff_for(lam)
    print(f"lambda_rel,m {lam:.3f}: l_ef {L:.6f} mm  k_crit {kcrit(lam):.6f}")

# the verdict: lambda_rel,m 1.0 (k_crit 0.81) and N 125 kN: the strut fails
# about z, (sigma_m / (k_crit f_m,d))^2 raising u_z past 1; with k_crit taken
# as 1 it would pass
L = leff_for(1.0)
lam, kcr, u_y, u_z = strut(L, 125.0)
print(f"l_ef {L:.6f} N 125 kN: k_crit {kcr:.4f} u_y {u_y:.6f} u_z {u_z:.6f}")
kcrit_saved = kcrit
kcrit = lambda lam: 1.0
print("with k_crit 1: u_y {:.6f} u_z {:.6f}".format(*strut(L, 125.0)[2:]))
