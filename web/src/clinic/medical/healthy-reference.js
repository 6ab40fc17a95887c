// What a healthy resting brain looks like to the analysis: the relative band powers the
// device pipeline measures for it (mean power per spectral bin, so the narrow delta band
// weighs heavily next to the alpha rhythm, and the wide fast bands stay small), and how
// far a reading may stray before it stops counting as healthy. Data only.

export const HEALTHY_BANDS = { delta: 0.44, theta: 0.12, alpha: 0.42, beta: 0.014, gamma: 0.001 };

// A band this far (in share) from the healthy value scores 0 for health.
export const HEALTHY_BAND_TOLERANCE = 0.15;
// A cognitive dimension this far from the healthy state scores 0 for health.
export const HEALTHY_COG_TOLERANCE = 0.5;
