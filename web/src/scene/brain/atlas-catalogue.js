// The atlases the user can choose from. Data only; the default is the first.

export const DEFAULT_ATLAS = 'desikan-killiany';

/** Catalogue entries keyed by atlas id; `hasRegionList` marks the one whose records are loaded. */
export const ATLAS_CATALOGUE = {
  'desikan-killiany': {
    id: 'desikan-killiany',
    name: 'Desikan-Killiany',
    shortName: 'DK43',
    description: 'FreeSurfer自动分割图谱，43脑区（34皮层+9皮层下）',
    regionCount: 43,
    source: 'FreeSurfer / HCP',
    hasRegionList: true,
  },
  brodmann: {
    id: 'brodmann',
    name: 'Brodmann Areas',
    shortName: 'BA',
    regionCount: 52,
    hasRegionList: false,
  },
  '7-region': {
    id: '7-region',
    name: '7脑区简化',
    shortName: '7R',
    regionCount: 7,
    hasRegionList: false,
  },
};
